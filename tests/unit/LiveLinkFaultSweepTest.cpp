// Every CAD call of a connect and of a status poll failed in turn, every object they are handed
// missing in turn, and the CAD going away before and in the middle of a poll: no crash, the link
// down where it must be, the worker stopped where it must stop, and afterwards no CAD reference,
// COM string, error object or COM initialisation left behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CadCallSteps.h"
#include "LiveLinkTestWorld.h"

namespace {

using namespace livelinktest;
using kestrocad::Call;
using kestrocad::Model;
using kestrocad::Operation;

constexpr char kCouldNotEstablish[] =
    "Could not establish Live Link to Kestro. Please ensure COM libraries are registered and try again.";

// The situations whose polls together make every call a poll can make.
struct Scene {
    const char* name;
    void (*arrange)(Model&);
};
const Scene kScenes[] = {
    {"a 2D layer", [](Model&) {}},
    {"a 3D layer", [](Model& model) { model.activeDrawing->activeLayer = LayerNamed(model, "3D View"); }},
};

class LiveLinkFaultSweep : public LiveLinkTestWorld {
protected:
    // A poll as a new current record asks for it, with another open document's record.
    LinkStatus Poll()
    {
        link->SetCurrentDocument(nullptr, {});
        link->SetCurrentDocument(Record("{ELSEWHERE}"), {Record("{LID}")});
        return Read();
    }

    // The calls a poll of the scene makes when nothing fails.
    std::vector<Step> PollSteps(const Scene& scene)
    {
        cad.With([&](Model& model) {
            model = BoxDrawing();
            scene.arrange(model);
        });
        Connect();
        const std::size_t from = cad.CallLogSize();
        Poll();
        const std::vector<Step> steps = StepsOf(cad.Calls(), from);
        link.reset();
        return steps;
    }
};

TEST_F(LiveLinkFaultSweep, EachCallOfAConnectFailedOrLeftEmptyInTurn)
{
    cad.Start();
    link = std::make_unique<LiveLink>(&preferences);
    link->ToggleConnection();
    const std::vector<Step> steps = StepsOf(cad.Calls());
    link.reset();
    ASSERT_GE(steps.size(), 7u) << "creation, query, information, version and its four parts";

    for (const bool empty : {false, true}) {
        for (const Step& step : steps) {
            if (empty && !kestrocad::HandsOutPointer(step.operation)) {
                continue;
            }
            SCOPED_TRACE(NameOf(step) + (empty ? " hands out nothing" : " fails"));
            // A connect that got no application answers; one that could not read the version threw.
            const bool answered = step.operation == Operation::ClassFactory_CreateInstance ||
                                  step.operation == Operation::IUnknown_QueryInterface;
            if (empty) {
                cad.ReturnNull(step.operation, step.nth);
            } else {
                cad.FailCall(step.operation, step.nth, E_FAIL);
            }
            const std::size_t alerts = world.host.UserLog().size();
            link = std::make_unique<LiveLink>(&preferences);

            link->ToggleConnection();

            const LinkStatus status = Read();
            EXPECT_EQ(status.state, LiveLinkState::Disconnected);
            EXPECT_EQ(status.running, answered) << "where the worker stops";
            ASSERT_EQ(world.host.UserLog().size(), alerts + 1);
            EXPECT_EQ(world.host.UserLog().back().text, kCouldNotEstablish);
            EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
            ExpectGivenBack();
        }
    }
}

TEST_F(LiveLinkFaultSweep, EachCallOfAPollFailedInTurnTakesTheLinkDown)
{
    for (const Scene& scene : kScenes) {
        const std::vector<Step> steps = PollSteps(scene);
        ASSERT_FALSE(steps.empty());
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(scene.name) + ": " + NameOf(step) + " fails");
            Connect();
            cad.FailCall(step.operation, step.nth, E_FAIL);

            const LinkStatus status = Poll();

            EXPECT_EQ(status.state, LiveLinkState::Disconnected);
            EXPECT_EQ(status.waitReason, LiveLinkWaitReason::None);
            EXPECT_TRUE(status.running) << "a requested poll leaves the worker to its next idle poll";
            EXPECT_EQ(cad.OutstandingReferences(), 1) << "only the application: " << cad.Outstanding();
            ExpectGivenBack();
        }
    }
}

TEST_F(LiveLinkFaultSweep, EachObjectAPollIsHandedMissingInTurnLeavesNothingBehind)
{
    for (const Scene& scene : kScenes) {
        for (const Step& step : PollSteps(scene)) {
            if (!kestrocad::HandsOutPointer(step.operation)) {
                continue;
            }
            SCOPED_TRACE(std::string(scene.name) + ": " + NameOf(step) + " hands out nothing");
            Connect();
            cad.ReturnNull(step.operation, step.nth);

            const LinkStatus status = Poll();

            // A missing object the poll asks about is a reason to wait; any other is a failure.
            if (status.state == LiveLinkState::Disconnected) {
                EXPECT_EQ(status.waitReason, LiveLinkWaitReason::None);
            } else {
                EXPECT_EQ(status.state, LiveLinkState::Waiting);
                EXPECT_NE(status.waitReason, LiveLinkWaitReason::None);
            }
            ExpectGivenBack();
        }
    }
}

TEST_F(LiveLinkFaultSweep, TheCadVanishingAtEachCallOfAPollTakesTheLinkDown)
{
    for (const Scene& scene : kScenes) {
        for (const Step& step : PollSteps(scene)) {
            SCOPED_TRACE(std::string(scene.name) + ": vanishing at " + NameOf(step));
            Connect();
            cad.VanishAt(step.operation, step.nth);

            const LinkStatus status = Poll();

            EXPECT_EQ(status.state, LiveLinkState::Disconnected);
            EXPECT_EQ(status.waitReason, LiveLinkWaitReason::None);
            ExpectGivenBack();
        }
    }
}

TEST_F(LiveLinkFaultSweep, TheCadVanishingBeforeOrDuringAnIdlePollStopsTheWorkerThere)
{
    struct Case {
        const char* name;
        std::function<void(kestrocad::KestroCad&)> vanish;
    };
    const std::vector<Case> cases = {
        {"before the poll", [](auto& c) { c.Vanish(); }},
        {"as the poll asks for the view", [](auto& c) { c.VanishAt(Operation::CadDrawing_get_View, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int refreshes = plugin.Count();
        Connect();
        c.vanish(cad);

        ASSERT_TRUE(plugin.WaitFor(refreshes)) << "no idle poll";

        const LinkStatus status = Read();
        EXPECT_FALSE(status.running);
        EXPECT_EQ(status.state, LiveLinkState::Disconnected);
        EXPECT_EQ(cad.OutstandingReferences(), 0) << "the idle poll disconnected: " << cad.Outstanding();
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
        EXPECT_EQ(Alerts(), "") << "nothing is shown";
        ExpectGivenBack();
    }
}

} // namespace

// Every host call that Open and Update make failed in turn, as a clean run makes them: Open's path
// string and file path leave it as the host's error, with never-prompt untouched; a refused open is
// shown; a cut layer that cannot be measured is left out; every other failure of Update's measuring
// is shown with the host's error and places nothing. Each case ends with every host object given
// back and the Live Link's lock free. Releases are not failed: an object the host would not take
// back stays the host's.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AIError.h"
#include "LiveLinkDocumentWorld.h"
#include "SuitePositions.h"

namespace {

using namespace livelinktest;
using kestrocad::Model;
using kestrocad::Operation;

constexpr ASErr kRefused = MakeFourCharCode("SWEP");

// A host call of a clean run and which call of its operation it was, counted from the run's start.
struct HostStep {
    sim::HostCall call;
    int nth;
};

std::string NameOf(const HostStep& step)
{
    return step.call.suite + " " + std::to_string(step.call.position) + " #" + std::to_string(step.nth);
}

bool Is(const HostStep& step, const char* suite, int position)
{
    return step.call.suite == suite && step.call.position == position;
}

class LiveLinkOpenUpdateHostFaultSweep : public LiveLinkDocumentWorld {
protected:
    void SetUp() override
    {
        LiveLinkDocumentWorld::SetUp();
        world.host.LogCalls();
    }

    // The calls the act makes that the host can fail, releases aside.
    template <typename Act> std::vector<HostStep> FailableCallsOf(Act act)
    {
        const std::size_t mark = world.host.CallLog().size();
        act();
        const std::vector<sim::HostCall> log = world.host.CallLog();
        std::vector<HostStep> steps;
        std::map<std::pair<std::string, int>, int> seen;
        for (std::size_t index = mark; index < log.size(); ++index) {
            const int nth = ++seen[{log[index].suite, log[index].position}];
            if (log[index].failable && !log[index].release) {
                steps.push_back({log[index], nth});
            }
        }
        return steps;
    }
};

TEST_F(LiveLinkOpenUpdateHostFaultSweep, EachHostCallOfOpenFailedInTurn)
{
    Connect();
    const std::vector<HostStep> steps = FailableCallsOf([&] { link->Open(); });
    ASSERT_EQ(ErrorAlerts(), std::vector<std::string>{});
    ASSERT_FALSE(steps.empty());
    link.reset();
    for (AIDocumentHandle document : world.host.OpenDocuments()) {
        world.host.CloseDocument(document);
    }

    for (const bool neverPrompt : {false, true}) {
        for (const HostStep& step : steps) {
            SCOPED_TRACE(NameOf(step) + (neverPrompt ? ", never asked" : ", asked"));
            Connect();
            preferences.neverPrompt = neverPrompt;
            world.host.FailCall(step.call.suite, step.call.position, step.nth, kRefused);
            const bool makesThePath =
                Is(step, kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::Initialize)) ||
                Is(step, kAIFilePathSuite, PositionOf(&AIFilePathSuite::NewFilePathFromString));
            const bool opens = Is(step, kAIDocumentListSuite, PositionOf(&AIDocumentListSuite::Open));
            ASSERT_TRUE(makesThePath || opens) << "a call of Open's that this sweep does not know";
            const std::size_t alerts = ErrorAlerts().size();

            if (makesThePath) {
                try {
                    link->Open();
                    ADD_FAILURE() << "no ai::Error";
                } catch (const ai::Error& error) {
                    EXPECT_EQ(error.code(), kRefused);
                }
                EXPECT_EQ(ErrorAlerts().size(), alerts);
            } else {
                link->Open();
                ASSERT_EQ(ErrorAlerts().size(), alerts + 1);
                EXPECT_EQ(ErrorAlerts().back(), Text(DictionaryString::FailedToOpenDocument));
            }

            EXPECT_EQ(preferences.neverPrompt, neverPrompt);
            EXPECT_TRUE(world.host.OpenDocuments().empty());
            EXPECT_EQ(world.host.Live(sim::HostObject::UnicodeString), 0);
            EXPECT_EQ(world.host.Live(sim::HostObject::FilePath), 0);
            EXPECT_TRUE(MutexIsFree());
            link.reset();
        }
    }
}

TEST_F(LiveLinkOpenUpdateHostFaultSweep, EachHostCallOfUpdateFailedInTurn)
{
    // Two cut palettes, both measured, so that every call of the measuring is made.
    DesignInfo* record = Design();
    record->cutPalettes = {"Cut", "Graphics"};
    ConnectWithDocument(record);
    const std::vector<HostStep> steps = FailableCallsOf([&] { UpdateAndSettle(); });
    ASSERT_EQ(ErrorAlerts(), std::vector<std::string>{});
    link.reset();
    // What the measuring cannot do without.
    const std::vector<std::pair<const char*, int>> ending = {
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetArtboardList)},
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetActive)},
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::Init)},
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetArtboardProperties)},
        {kAIArtboardSuite, PositionOf(&AIArtboardSuite::GetPosition)},
        {kAIDocumentSuite, PositionOf(&AIDocumentSuite::GetDocumentFilePath)},
        {kAIFilePathSuite, PositionOf(&AIFilePathSuite::GetFullPath)},
        {kAIUnicodeStringSuite, PositionOf(&AIUnicodeStringSuite::GetAs)},
    };
    const std::string sdkError = Text(DictionaryString::ErrorInIllustratorSDK) + " - ";

    for (const HostStep& step : steps) {
        SCOPED_TRACE(NameOf(step));
        bool ends = false;
        // The calls of the measuring after the one that ended it; after a failed Init the
        // properties call is still made, and fails for want of the record.
        std::size_t later = ending.size();
        for (std::size_t i = 0; i < ending.size(); ++i) {
            if (!ends && Is(step, ending[i].first, ending[i].second)) {
                ends = true;
                later = i + (Is(step, kAIArtboardSuite, PositionOf(&AIArtboardSuite::Init)) ? 2 : 1);
            }
        }
        // An artboard record that could not be made shows the failure of the call that needed it.
        const bool ownCode = !Is(step, kAIArtboardSuite, PositionOf(&AIArtboardSuite::Init));
        cad.With([](Model& model) { model = DesignDrawing(); });
        DesignInfo* measured = Design();
        measured->cutPalettes = record->cutPalettes;
        ConnectWithDocument(measured);
        world.host.FailCall(step.call.suite, step.call.position, step.nth, kRefused);
        const std::size_t alerts = ErrorAlerts().size();
        const int begun = cad.CallCount(Operation::CadApplication_raw_BeginUpdate);
        std::vector<int> calls;
        for (const auto& [suite, position] : ending) {
            calls.push_back(world.host.CallCount(suite, position));
        }

        UpdateAndSettle();

        if (ends) {
            ASSERT_EQ(ErrorAlerts().size(), alerts + 1);
            EXPECT_EQ(ErrorAlerts().back().rfind(sdkError, 0), 0u) << ErrorAlerts().back();
            if (ownCode) {
                EXPECT_EQ(ErrorAlerts().back(), sdkError + std::to_string(kRefused));
            }
            EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), begun) << "nothing posted";
            for (std::size_t i = later; i < ending.size(); ++i) {
                EXPECT_EQ(world.host.CallCount(ending[i].first, ending[i].second), calls[i])
                    << "measuring went on to " << ending[i].first << " " << ending[i].second;
            }
        } else {
            EXPECT_EQ(ErrorAlerts().size(), alerts) << "a cut layer left out";
            EXPECT_EQ(cad.CallCount(Operation::CadApplication_raw_BeginUpdate), begun + 1);
        }
        for (const sim::HostObject kind :
             {sim::HostObject::UnicodeString, sim::HostObject::FilePath, sim::HostObject::ArtboardList,
              sim::HostObject::ArtboardProperties}) {
            EXPECT_EQ(world.host.Live(kind), 0) << sim::ToString(kind);
        }
        EXPECT_TRUE(MutexIsFree());
        link.reset();
    }
}

} // namespace

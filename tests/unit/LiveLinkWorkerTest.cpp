// The Live Link's worker while nothing is asked of it: its idle polls come a whole second apart,
// counted from the worker's start and not moved by the requests it serves, each one turns what the
// CAD shows into the state and has the panel refreshed, and a current record handed over while the
// link is down leaves it down.
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LiveLinkTestWorld.h"

namespace {

using namespace livelinktest;
using kestrocad::Operation;

class LiveLinkWorker : public LiveLinkTestWorld {};

TEST_F(LiveLinkWorker, IdlePollsComeAWholeSecondApartAndAServedRequestDoesNotMoveThem)
{
    cad.Start();
    link = std::make_unique<LiveLink>(&preferences);
    const Clock::time_point pressed = Clock::now();
    link->ToggleConnection();
    // A request served well inside the first second. Waiting here acts at a moment of the test's
    // choosing; nothing is waited for.
    std::this_thread::sleep_until(pressed + 600ms);
    link->SetCurrentDocument(Record("{MAIN}"), {});
    const std::size_t served = cad.CallLogSize();

    const std::optional<kestrocad::Call> first =
        cad.WaitForCall(Operation::CadApplication_get_ActiveDatabase, served, kDeadline);
    ASSERT_TRUE(first) << "no idle poll";
    EXPECT_GE(first->time - pressed, 1s);
    EXPECT_LT(first->time - pressed, 1500ms) << "the served request restarted the count";
    const std::optional<Clock::time_point> refreshed = plugin.WaitFor(0);
    ASSERT_TRUE(refreshed);

    const std::optional<kestrocad::Call> second =
        cad.WaitForCall(Operation::CadApplication_get_ActiveDatabase, cad.CallLogSize(), kDeadline);
    ASSERT_TRUE(second) << "no second idle poll";
    EXPECT_GE(second->time - *refreshed, 1s) << "counted from the end of the last idle poll";
}

TEST_F(LiveLinkWorker, EachIdlePollTurnsWhatTheCadShowsIntoTheStateAndRefreshesThePanel)
{
    Connect();
    // No current record: the 2D active layer waits for a Kestro PDF.
    ASSERT_TRUE(plugin.WaitFor(0));
    LinkStatus status = Read();
    EXPECT_EQ(status.state, LiveLinkState::Waiting);
    EXPECT_EQ(status.waitReason, LiveLinkWaitReason::NoActiveKestroPDF);
    EXPECT_EQ(status.activeLayerText, "Box - Main - Outside");
    EXPECT_TRUE(status.activeLayerIsOneUp);

    // The record's poll finds the match but leaves the reason; the idle poll connects and clears it.
    link->SetCurrentDocument(Record("{MAIN}"), {});
    EXPECT_EQ(Read().pollResult, LiveLinkLayerMatch::CurrentDocument);
    EXPECT_EQ(Read().state, LiveLinkState::Waiting) << "the state follows at the next idle poll";
    ASSERT_TRUE(plugin.WaitFor(1));
    status = Read();
    EXPECT_EQ(status.state, LiveLinkState::Connected);
    EXPECT_EQ(status.waitReason, LiveLinkWaitReason::None);

    // The user switches to the 3D layer and to a document without a record.
    cad.With(
        [](kestrocad::Model& model) { model.activeDrawing->activeLayer = LayerNamed(model, "3D View"); });
    link->SetCurrentDocument(nullptr, {});
    EXPECT_EQ(Read().state, LiveLinkState::Waiting);
    ASSERT_TRUE(plugin.WaitFor(2));
    status = Read();
    EXPECT_EQ(status.state, LiveLinkState::Waiting);
    EXPECT_EQ(status.waitReason, LiveLinkWaitReason::LayerDoesNotMatchPDF);
    EXPECT_EQ(status.activeLayerText, "Box - 3D View");
    EXPECT_FALSE(status.activeLayerIsOneUp);
    EXPECT_TRUE(status.running);
}

TEST_F(LiveLinkWorker, ARecordHandedOverWithoutALinkLeavesItDisconnected)
{
    // Never connected.
    link = std::make_unique<LiveLink>(&preferences);
    link->SetCurrentDocument(Record("{MAIN}"), {});
    EXPECT_EQ(Read().state, LiveLinkState::Disconnected);

    // A worker that stopped by itself is joined.
    link->ToggleConnection();
    ASSERT_TRUE(plugin.WaitFor(0));
    ASSERT_FALSE(Read().running);
    link->SetCurrentDocument(Record("{LID}"), {});
    EXPECT_EQ(Read().state, LiveLinkState::Disconnected);
    EXPECT_FALSE(link->worker.joinable());
    EXPECT_EQ(cad.CallLogSize(), 0u);
}

TEST_F(LiveLinkWorker, TheSameRecordAgainOnlyReplacesTheOtherRecords)
{
    Connect();
    DesignInfo* current = Record("{LID}");
    link->SetCurrentDocument(current, {});
    const std::size_t polled = cad.CallLogSize();
    DesignInfo* other = Record("{MAIN}");

    link->SetCurrentDocument(current, {other});

    EXPECT_EQ(cad.CallLogSize(), polled) << "no poll for the same record";
    EXPECT_EQ(Read().state, LiveLinkState::Waiting);
    std::lock_guard lock(link->mutex);
    EXPECT_EQ(link->otherDesignInfos, std::vector<DesignInfo*>{other});
}

TEST_F(LiveLinkWorker, NoRecordMakesALinkWaitAndLeavesNoLinkDisconnected)
{
    Connect();
    link->SetCurrentDocument(Record("{MAIN}"), {});
    ASSERT_TRUE(plugin.WaitFor(0));
    ASSERT_EQ(Read().state, LiveLinkState::Connected);

    link->SetCurrentDocument(nullptr, {});
    EXPECT_EQ(Read().state, LiveLinkState::Waiting);

    link->ToggleConnection();
    link->SetCurrentDocument(Record("{MAIN}"), {});
    link->SetCurrentDocument(nullptr, {});
    EXPECT_EQ(Read().state, LiveLinkState::Disconnected);
}

} // namespace

// A Live Link in the test process, with the simulated Kestro CAD on this machine: the host suites
// its alerts and design records call, a published plug-in object of the test's own that counts
// the worker's panel refreshes, and the books every scenario ends on: no CAD reference, COM string,
// error object or COM initialisation left on any thread, and no CAD call from any thread but a
// worker's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CadBooks.h"
#include "InProcessHost.h"
#include "KestroCAD/KestroCad.h"
#include "WindowsStandIn/BstrAccounting.h"
#include "base/Converter.h"
#include "base/PluginCommands.h"
#include "base/PluginPreferences.h"
#include "cadpdf/DesignInfo.h"
#include "host/KestroCadWorld.h"
#include "livelink/LiveLink.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace livelinktest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough for any worker under a sanitizer; a test that waits this long has failed.
inline constexpr Clock::duration kDeadline = 10s;

// The plug-in object as the worker sees it: the refreshes it asks for, with their times.
class RefreshRecorder final : public PluginCommands {
public:
    ASErr SetStructuralDesignMenuChecked(bool) override { return kNoErr; }
    ASErr SetLiveLinkMenuChecked(bool) override { return kNoErr; }
    void UpdateKestroFromCurrentDocument() override {}
    void OpenFromKestro() override {}
    void RefreshLiveLinkPanel() noexcept override
    {
        std::lock_guard lock(mutex_);
        times_.push_back(Clock::now());
        refreshed_.notify_all();
    }

    int Count() const
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(times_.size());
    }
    // The time of refresh n (0-based), waiting for it until the deadline; none then.
    std::optional<Clock::time_point> WaitFor(int n) const
    {
        std::unique_lock lock(mutex_);
        if (!refreshed_.wait_for(lock, kDeadline, [&] { return static_cast<int>(times_.size()) > n; })) {
            return std::nullopt;
        }
        return times_[static_cast<std::size_t>(n)];
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable refreshed_;
    std::vector<Clock::time_point> times_;
};

// Design records lend a converter they never use here.
class NoConverter : public Converter {
public:
    std::string Convert(const std::string& text) override { return text; }
};

// What the Live Link holds, copied under its mutex.
struct LinkStatus {
    LiveLinkState state;
    LiveLinkWaitReason waitReason;
    std::string activeLayerText;
    bool activeLayerIsOneUp;
    bool running;
    LiveLinkLayerMatch pollResult;
};

// Kestro CAD 12 with a database and the drawing "Box" seen from outside, whose active layer is
// "Main" {MAIN}; its other layers are "Lid" {LID} and the 3D layer "3D View" {VIEW}, which refers
// to {LID} and then {MAIN}.
inline kestrocad::Model BoxDrawing()
{
    kestrocad::Model model;
    model.activeDatabase = std::make_shared<kestrocad::Database>();
    auto drawing = std::make_shared<kestrocad::Drawing>();
    drawing->name = "Box";
    auto main = cadtest::Layer2D("Main", "{MAIN}");
    auto view = cadtest::Layer2D("3D View", "{VIEW}");
    view->type = "THREE_D";
    view->contents3D = std::make_shared<std::vector<std::shared_ptr<kestrocad::Content3D>>>(
        std::vector<std::shared_ptr<kestrocad::Content3D>>{cadtest::Reference("{LID}"),
                                                           cadtest::Reference("{MAIN}")});
    drawing->layers = {main, cadtest::Layer2D("Lid", "{LID}"), view};
    drawing->activeLayer = main;
    model.activeDrawing = drawing;
    return model;
}

// The layer of the model's active drawing with this name.
inline std::shared_ptr<kestrocad::Layer> LayerNamed(kestrocad::Model& model, const std::string& name)
{
    for (const auto& layer : model.activeDrawing->layers) {
        if (layer->name == name) {
            return layer;
        }
    }
    return nullptr;
}

class LiveLinkTestWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.Acquire(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString);
        world.Acquire(kAIUserSuite, kAIUserSuiteVersion, sAIUser);
        // The dictionary asks the host for its language when it is first used.
        world.Acquire(kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion, sAIStringFormatUtils);
        world.Acquire(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks);
        // Built on this thread before any worker reads it, as the plug-in's start-up builds it.
        StringDictionary::Instance();
        // Design records read the current document's metadata when they are made.
        world.Acquire(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument);
        cad.With([](kestrocad::Model& model) { model = BoxDrawing(); });
        GlobalPluginInstance.store(&plugin);
        bstrsBefore = winsim::LiveBstrCount();
    }

    void TearDown() override
    {
        link.reset();
        records.clear();
        GlobalPluginInstance.store(nullptr);
        ExpectTheCadAndComGivenBack(cad, bstrsBefore);
        EXPECT_EQ(world.ReleaseAndReportOutstanding(), "");
    }

    // After each case of a sweep: the link gone, and everything it held given back.
    void ExpectGivenBack()
    {
        link.reset();
        EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
        EXPECT_EQ(winsim::LiveBstrCount(), bstrsBefore);
        EXPECT_EQ(winsim::LiveErrorInfoObjects(), 0);
    }

    // A Live Link connected to the started CAD: the connect succeeded and the state is Waiting.
    void Connect()
    {
        cad.Start();
        link = std::make_unique<LiveLink>(&preferences);
        link->ToggleConnection();
        ASSERT_EQ(Read().state, LiveLinkState::Waiting) << Alerts();
    }

    LinkStatus Read()
    {
        std::lock_guard lock(link->mutex);
        return {link->state,   link->waitReason, link->activeLayerText, link->activeLayerIsOneUp,
                link->running, link->pollResult};
    }

    // A record of a processed document showing this layer and face; the Live Link is lent it.
    DesignInfo* Record(const std::string& layerGuid, ai_int32 face = DictionaryString::Outside)
    {
        records.push_back(std::make_unique<DesignInfo>(&converter));
        records.back()->layerGuid = layerGuid;
        records.back()->visibleFace = face;
        return records.back().get();
    }

    // The alerts shown so far, one per line.
    std::string Alerts() const
    {
        std::string text;
        for (const sim::UserRecord& record : world.host.UserLog()) {
            text += record.text + "\n";
        }
        return text;
    }

    InProcessHost world;
    kestrocad::KestroCad cad;
    RefreshRecorder plugin;
    PluginPreferences preferences;
    NoConverter converter;
    // Declared after what they use, so they go first.
    std::vector<std::unique_ptr<DesignInfo>> records;
    std::unique_ptr<LiveLink> link;
    int bstrsBefore = 0;
};

} // namespace livelinktest

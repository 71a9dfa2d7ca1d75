// The Live Link through the real plug-in library, the simulated host, its CEP bridge and the
// simulated Kestro CAD: a host that loads the plug-in, the CAD with a drawing whose active layer is
// the one the standard Kestro PDF shows, and the books every scenario ends on: nothing of the
// plug-in's left in the host, the bridge or the CAD, no COM initialisation outstanding on any
// thread, and no CAD call made from the host's main thread.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AIShellSuites.h"
#include "CadBooks.h"
#include "IllustratorHost/Host.h"
#include "KestroCAD/KestroCad.h"
#include "KestroDocuments.h"
#include "PayloadItems.h"
#include "PlugPlugSim/Bridge.h"
#include "SuitePositions.h"
#include "WindowsStandIn/BstrAccounting.h"
#include "WindowsStandIn/ComAccounting.h"
#include "WindowsStandIn/LibraryAccounting.h"

namespace livelinkhost {

using namespace std::chrono_literals;
using kestrocad::Model;

inline constexpr char kPrefix[] = "IllustratorKestroPlugin";
inline constexpr char kAutoConnectKey[] = "LiveLinkAutoConnectIllustratorKestroPreference";
inline constexpr char kSetupComplete[] = "AI CSXS PlugPlug Setup Complete";
inline constexpr char kLiveLinkItem[] = "IllustratorKestroLiveLinkObject";
inline constexpr char kPanelId[] = "com.brundsoftware.illustratorkestroui.livelink";
inline constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkReady";
inline constexpr char kConnectClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkConnectDisconnectButtonClick";
inline constexpr char kUpdate[] = "com.adobe.csxs.events.illustratorkestroui.UpdateLiveLink";
// The layer and face of the design in kestro::FullDesign(): its face "foDie" is the inside.
inline constexpr char kDesignLayer[] = "{6F1D2B0C-1111-4C3A-9E0D-00AA00BB00CC}";
inline constexpr std::int32_t kInside = 1;
// Long enough for any worker under a sanitizer; a test that waits this long has failed.
inline constexpr auto kDeadline = 10s;

inline std::shared_ptr<kestrocad::Layer> Layer(std::string name, std::string identifier)
{
    auto layer = std::make_shared<kestrocad::Layer>();
    layer->name = std::move(name);
    layer->identifier = std::move(identifier);
    return layer;
}

// The CAD with the drawing "Carton 12" seen from inside, whose active layer "Main" is the design's.
inline Model CartonDrawing()
{
    Model model;
    model.activeDatabase = std::make_shared<kestrocad::Database>();
    auto drawing = std::make_shared<kestrocad::Drawing>();
    drawing->name = "Carton 12";
    drawing->viewFace = kInside;
    drawing->layers = {Layer("Main", kDesignLayer), Layer("Lid", "{LID}")};
    drawing->activeLayer = drawing->layers[0];
    model.activeDrawing = drawing;
    return model;
}

// A Kestro PDF of another layer of the same drawing.
inline sim::DocumentSpec LidPdf()
{
    std::map<std::string, std::string> design = kestro::FullDesign();
    design["LayerGuid1"] = "{LID}";
    return kestro::KestroPdf(design);
}

inline sim::DocumentSpec PlainPdf()
{
    sim::DocumentSpec spec = kestro::KestroPdf();
    spec.xmp = std::nullopt;
    return spec;
}

class LiveLinkHostWorld : public testing::Test {
protected:
    void SetUp() override
    {
        cad.With([](Model& model) { model = CartonDrawing(); });
        cad.Start();
        handlesBefore = winsim::LiveLibraryHandles();
        bstrsBefore = winsim::LiveBstrCount();
    }

    // arrange: what the test stores or scripts in the host before its start-up.
    void StartHost(const std::string& locale = "en_GB", bool autoConnect = false, bool refuseLock = false,
                   const std::function<void(sim::Host&)>& arrange = {})
    {
        sim::HostOptions options;
        options.applicationFolder = KESTRO_APPLICATION_FOLDER;
        options.locale = locale;
        host.emplace(std::move(options));
        std::string why;
        ASSERT_TRUE(host->Load(KESTRO_PLUGIN_PATH, &why)) << why;
        host->StoreBoolean(kPrefix, kAutoConnectKey, autoConnect ? 1 : 0);
        if (refuseLock) {
            host->FailCall(kSPAccessSuite, PositionOf(&SPAccessSuite::AcquirePlugin), 1,
                           MakeFourCharCode("LOCK"));
        }
        if (arrange) {
            arrange(*host);
        }
        ASSERT_EQ(host->Startup(), kNoErr);
        ASSERT_EQ(host->Notify(kSetupComplete), kNoErr);
    }

    // The plug-in's panel open, and a processed Kestro PDF of the CAD's active layer current.
    void OpenPanelAndDesign()
    {
        ASSERT_EQ(host->SelectMenuItem(kLiveLinkItem), kNoErr);
        host->AnswerQuestions({1});
        design = host->OpenDocument(kestro::KestroPdf());
        ASSERT_NE(design, nullptr);
    }

    std::string LastUpdate() const
    {
        const std::vector<plugplugsim::DispatchedEvent> sent = bridge.Dispatched(kUpdate);
        return sent.empty() ? std::string("(none)") : sent.back().data.value_or("(null)");
    }

    // The next state the panel is sent after the ones sent so far: the worker's refresh after its
    // next idle poll, unless the main thread sends one first.
    std::string NextUpdate()
    {
        const std::size_t sent = bridge.Dispatched().size();
        const std::optional<plugplugsim::DispatchedEvent> next =
            bridge.WaitForDispatched(kUpdate, sent, kDeadline);
        return next ? next->data.value_or("(null)") : std::string("(no refresh)");
    }

    // The worker's refresh that shows the status wanted; the refreshes before it may come from an
    // idle poll that ran before the CAD changed.
    std::string UpdateWithStatus(const std::string& statusText)
    {
        std::string update;
        for (int polls = 0; polls < 3; ++polls) {
            update = NextUpdate();
            if (Value(update, "statusText") == statusText) {
                break;
            }
        }
        return update;
    }

    bool Checked(const std::string& key) const
    {
        for (const sim::Host::MenuItem& item : host->MenuItems()) {
            if (item.key == key) {
                return item.checked;
            }
        }
        ADD_FAILURE() << "no menu item " << key;
        return false;
    }

    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const sim::UserRecord& record : host->UserLog()) {
            if (record.kind == sim::UserRecord::Kind::ErrorAlert) {
                texts.push_back(record.text);
            }
        }
        return texts;
    }

    void ExpectTheCadHeldNothing()
    {
        EXPECT_EQ(cad.OutstandingReferences(), 0) << cad.Outstanding();
        EXPECT_EQ(winsim::TotalCoInitializeBalance(), 0);
    }

    void ShutDownAndExpectEverythingGivenBack()
    {
        ASSERT_EQ(host->Shutdown(), kNoErr);
        EXPECT_EQ(host->Outstanding(), "");
        EXPECT_EQ(winsim::LiveLibraryHandles(), handlesBefore);
        EXPECT_EQ(winsim::ForeignLibraryFrees(), 0);
        EXPECT_EQ(bridge.ListenerCount(), 0);
        ExpectTheCadAndComGivenBack(cad, bstrsBefore);
    }

    kestrocad::KestroCad cad;
    // The test's hold on the bridge of the host's application folder; it outlives the host.
    plugplugsim::Bridge bridge{KESTRO_APPLICATION_FOLDER};
    std::optional<sim::Host> host;
    AIDocumentHandle design = nullptr;
    int handlesBefore = 0;
    int bstrsBefore = 0;
};

} // namespace livelinkhost

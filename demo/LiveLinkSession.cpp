#include "LiveLinkSession.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Report.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kPanel[] = "com.brundsoftware.illustratorkestroui.livelink";
constexpr char kUpdate[] = "com.adobe.csxs.events.illustratorkestroui.UpdateLiveLink";
constexpr char kConnectClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkConnectDisconnectButtonClick";
// The worker polls about once a second; this is far beyond any poll.
constexpr auto kPatience = std::chrono::seconds(5);

std::string ValueOf(const std::string& payload, const std::string& key)
{
    for (const auto& [itemKey, value] : PayloadItems(payload)) {
        if (itemKey == key) {
            return value;
        }
    }
    return {};
}

// The items of the panel's state in the last UpdateLiveLink the plug-in sent.
void PrintState(const plugplugsim::Bridge& bridge, const std::string& when)
{
    const auto events = bridge.Dispatched(kUpdate);
    const std::string data = events.empty() ? std::string() : events.back().data.value_or("");
    std::printf("  %s: status %s \"%s\", button \"%s\", active layer \"%s\"%s\n", when.c_str(),
                ValueOf(data, "status").c_str(), ValueOf(data, "statusText").c_str(),
                ValueOf(data, "connectLabel").c_str(), ValueOf(data, "activeLayerText").c_str(),
                ValueOf(data, "activeLayerIsOneUp") == "true" ? " (one-up)" : "");
}

// Waits for the worker's refresh of the panel whose status text differs from the last one sent,
// and prints it with the time it took.
void AwaitStateChange(const plugplugsim::Bridge& bridge, const std::string& what)
{
    const auto before = bridge.Dispatched(kUpdate);
    const std::string last =
        before.empty() ? std::string() : ValueOf(before.back().data.value_or(""), "statusText");
    const Clock::time_point start = Clock::now();
    for (;;) {
        const auto next = bridge.WaitForDispatched(kUpdate, bridge.Dispatched().size(), kPatience);
        if (!next) {
            std::printf("  %s: no refresh of the panel within %lld s\n", what.c_str(),
                        static_cast<long long>(kPatience.count()));
            return;
        }
        if (ValueOf(next->data.value_or(""), "statusText") != last) {
            break;
        }
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    PrintState(bridge, what + ", refreshed by the worker after " + std::to_string(waited.count()) + " ms");
}

std::shared_ptr<kestrocad::Layer> Layer(std::string name, std::string identifier)
{
    auto layer = std::make_shared<kestrocad::Layer>();
    layer->name = std::move(name);
    layer->identifier = std::move(identifier);
    return layer;
}

} // namespace

bool RunLiveLinkSession(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad,
                        const std::string& layerIdentifier, bool seenFromInside)
{
    cad.With([&](kestrocad::Model& model) {
        model.version = {11, 1, 1, 0};
        model.activeDatabase = std::make_shared<kestrocad::Database>();
        auto drawing = std::make_shared<kestrocad::Drawing>();
        drawing->name = "Carton 12";
        drawing->viewFace = seenFromInside ? 1 : 0;
        drawing->layers = {Layer("Main", layerIdentifier), Layer("Lid", "{LID}")};
        drawing->activeLayer = drawing->layers[0];
        model.activeDrawing = drawing;
    });
    cad.Start();
    std::printf(
        "Kestro CAD 11.1.1.0 runs the drawing \"Carton 12\", its active layer \"Main\" the document's\n");

    Step("the user picks Live Link", host.SelectMenuItem("IllustratorKestroLiveLinkObject"));
    bridge.SendWindowVisibility(kPanel, "true");
    bridge.Send("com.adobe.csxs.events.illustratorkestroui.LiveLinkReady", kPanel, "true");
    std::printf("  panel open: %s; it received UpdateLiveLink:\n",
                bridge.IsExtensionOpen(kPanel) ? "yes" : "no");
    PrintPayload(bridge.Dispatched(kUpdate).back().data.value_or(""));

    std::size_t seen = host.UserLog().size();
    bridge.Send(kConnectClick, kPanel, nullptr);
    std::printf("the user presses Connect\n");
    PrintUserRecords(host, seen);
    PrintState(bridge, "then");

    cad.With([](kestrocad::Model& model) { model.version = {12, 0, 0, 0}; });
    std::printf("Kestro CAD is updated to 12.0.0.0\n");
    seen = host.UserLog().size();
    bridge.Send(kConnectClick, kPanel, nullptr);
    std::printf("the user presses Connect again at once\n");
    PrintUserRecords(host, seen);
    PrintState(bridge, "connected");
    AwaitStateChange(bridge, "the first idle poll");

    cad.With(
        [](kestrocad::Model& model) { model.activeDrawing->activeLayer = model.activeDrawing->layers[1]; });
    std::printf("in Kestro CAD the user makes \"Lid\" the active layer\n");
    AwaitStateChange(bridge, "the next idle poll");

    cad.With([](kestrocad::Model& model) {
        model.activeDrawing->activeLayer = model.activeDrawing->layers[0];
        model.activeDrawing->viewFace = model.activeDrawing->viewFace == 0 ? 1 : 0;
    });
    std::printf("the user makes \"Main\" active again, and turns the drawing to its other face\n");
    AwaitStateChange(bridge, "the next idle poll");

    bridge.Send(kConnectClick, kPanel, nullptr);
    std::printf("the user presses Disconnect\n");
    PrintState(bridge, "then");
    const int held = cad.OutstandingReferences();
    std::printf("  CAD objects still held by the plug-in: %d\n", held);
    return held == 0;
}

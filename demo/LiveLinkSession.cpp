#include "LiveLinkSession.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "LiveLinkPanel.h"
#include "Report.h"

namespace {

using Clock = std::chrono::steady_clock;

// The worker polls about once a second; this is far beyond any poll.
constexpr auto kPatience = std::chrono::seconds(5);

// Waits for the worker's refresh of the panel whose status text differs from the last one sent,
// and prints it with the time it took.
void AwaitStateChange(const plugplugsim::Bridge& bridge, const std::string& what)
{
    const std::string last = PayloadValue(LastLiveLinkState(bridge), "statusText");
    const Clock::time_point start = Clock::now();
    for (;;) {
        const auto next = bridge.WaitForDispatched(kUpdateLiveLink, bridge.DispatchedCount(), kPatience);
        if (!next) {
            std::printf("  %s: no refresh of the panel within %lld s\n", what.c_str(),
                        static_cast<long long>(kPatience.count()));
            return;
        }
        if (PayloadValue(next->data.value_or(""), "statusText") != last) {
            break;
        }
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    PrintLiveLinkState(bridge,
                       what + ", refreshed by the worker after " + std::to_string(waited.count()) + " ms");
}

} // namespace

void RunLiveLinkSession(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad)
{
    Step("the user picks Live Link", host.SelectMenuItem("IllustratorKestroLiveLinkObject"));
    bridge.SendWindowVisibility(kLiveLinkPanel, "true");
    bridge.Send(kLiveLinkReady, kLiveLinkPanel, "true");
    std::printf("  panel open: %s; it received UpdateLiveLink:\n",
                bridge.IsExtensionOpen(kLiveLinkPanel) ? "yes" : "no");
    PrintPayload(LastLiveLinkState(bridge));

    std::size_t seen = host.UserLog().size();
    bridge.Send(kConnectClick, kLiveLinkPanel, nullptr);
    std::printf("the user presses Connect\n");
    PrintUserRecords(host, seen);
    PrintLiveLinkState(bridge, "then");

    cad.With([](kestrocad::Model& model) { model.version = {12, 0, 0, 0}; });
    std::printf("Kestro CAD is updated to 12.0.0.0\n");
    seen = host.UserLog().size();
    bridge.Send(kConnectClick, kLiveLinkPanel, nullptr);
    std::printf("the user presses Connect again at once\n");
    PrintUserRecords(host, seen);
    PrintLiveLinkState(bridge, "connected");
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
}

/*
 * Plays a fixed script of user actions and CAD changes against one panel, printing the state after
 * each. The order matters: the panel is opened before its buttons are used, and the waits rely on
 * the link made by the second Connect.
 */
#include "LiveLinkSession.h"

#include <cstdio>
#include <string>

#include "LiveLinkPanel.h"
#include "Report.h"

void RunLiveLinkSession(sim::Host& host, plugplugsim::Bridge& bridge, kestrocad::KestroCad& cad)
{
    Step("the user picks Live Link", host.SelectMenuItem("IllustratorKestroLiveLinkObject"));
    bridge.SendWindowVisibility(kLiveLinkPanel, "true");
    bridge.Send(kLiveLinkReady, kLiveLinkPanel, "true");
    std::printf("  panel open: %s; it received UpdateLiveLink:\n",
                bridge.IsExtensionOpen(kLiveLinkPanel) ? "yes" : "no");
    PrintPayload(LastLiveLinkState(bridge));

    // The log length before the click marks where its own alerts begin, so earlier ones are not
    // printed again.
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
    AwaitLiveLinkStateChange(bridge, "the plug-in's first look at Kestro CAD");

    // Needs an active drawing with at least two layers.
    cad.With(
        [](kestrocad::Model& model) { model.activeDrawing->activeLayer = model.activeDrawing->layers[1]; });
    std::printf("in Kestro CAD the user makes \"Lid\" the active layer\n");
    AwaitLiveLinkStateChange(bridge, "its next look at Kestro CAD");

    // Layer and face change in one With call, as a single step for the worker's next look. Face 0
    // becomes 1, any other value 0.
    cad.With([](kestrocad::Model& model) {
        model.activeDrawing->activeLayer = model.activeDrawing->layers[0];
        model.activeDrawing->viewFace = model.activeDrawing->viewFace == 0 ? 1 : 0;
    });
    std::printf("the user makes \"Main\" active again, and turns the drawing to its other face\n");
    AwaitLiveLinkStateChange(bridge, "its next look at Kestro CAD");
}

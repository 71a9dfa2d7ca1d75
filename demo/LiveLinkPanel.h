// The Live Link panel as the demo's user works it: its extension id, the events its buttons and
// settings send, and the state the plug-in last sent it.
#pragma once

#include <string>

#include "PlugPlugSim/Bridge.h"

inline constexpr char kLiveLinkPanel[] = "com.brundsoftware.illustratorkestroui.livelink";
inline constexpr char kUpdateLiveLink[] = "com.adobe.csxs.events.illustratorkestroui.UpdateLiveLink";
inline constexpr char kLiveLinkReady[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkReady";
inline constexpr char kConnectClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkConnectDisconnectButtonClick";
inline constexpr char kOpenClick[] = "com.adobe.csxs.events.illustratorkestroui.LiveLinkOpenButtonClick";
inline constexpr char kUpdateClick[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkUpdateKestroButtonClick";
inline constexpr char kAutoUpdateChange[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkAutoUpdateCBChange";
inline constexpr char kGraphicQualityChange[] =
    "com.adobe.csxs.events.illustratorkestroui.LiveLinkGraphicQualityComboChange";

// The data of the last UpdateLiveLink the plug-in sent; empty before the first.
std::string LastLiveLinkState(const plugplugsim::Bridge& bridge);

// One line of what the panel shows now: status, the Connect/Disconnect button and the active layer.
void PrintLiveLinkState(const plugplugsim::Bridge& bridge, const std::string& when);

// Waits for the worker's refresh of the panel whose status text differs from the last one sent and
// prints it with the time it took; a line saying so when none comes within a few seconds.
void AwaitLiveLinkStateChange(const plugplugsim::Bridge& bridge, const std::string& what);

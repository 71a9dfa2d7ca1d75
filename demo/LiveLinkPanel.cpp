#include "LiveLinkPanel.h"

#include <cstdio>

#include "Report.h"

std::string LastLiveLinkState(const plugplugsim::Bridge& bridge)
{
    const auto events = bridge.Dispatched(kUpdateLiveLink);
    return events.empty() ? std::string() : events.back().data.value_or("");
}

void PrintLiveLinkState(const plugplugsim::Bridge& bridge, const std::string& when)
{
    const std::string data = LastLiveLinkState(bridge);
    std::printf("  %s: status %s \"%s\", button \"%s\", active layer \"%s\"%s\n", when.c_str(),
                PayloadValue(data, "status").c_str(), PayloadValue(data, "statusText").c_str(),
                PayloadValue(data, "connectLabel").c_str(), PayloadValue(data, "activeLayerText").c_str(),
                PayloadValue(data, "activeLayerIsOneUp") == "true" ? " (one-up)" : "");
}

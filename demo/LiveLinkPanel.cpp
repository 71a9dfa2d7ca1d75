/*
 * Reads the panel's state from the payload of the last UpdateLiveLink event, prints it, and can
 * wait until an event brings another status text. The wait compares with the state at its own
 * start, so an event dispatched before the call becomes the baseline and does not end the wait.
 */
#include "LiveLinkPanel.h"

#include <chrono>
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
    // A missing item reads as empty text, so this also works before the first event.
    std::printf("  %s: status %s \"%s\", button \"%s\", active layer \"%s\"%s\n", when.c_str(),
                PayloadValue(data, "status").c_str(), PayloadValue(data, "statusText").c_str(),
                PayloadValue(data, "connectLabel").c_str(), PayloadValue(data, "activeLayerText").c_str(),
                PayloadValue(data, "activeLayerIsOneUp") == "true" ? " (one-up)" : "");
}

void AwaitLiveLinkStateChange(const plugplugsim::Bridge& bridge, const std::string& what)
{
    using Clock = std::chrono::steady_clock;
    // The worker polls about once a second; this is far beyond any poll.
    constexpr auto kPatience = std::chrono::seconds(5);
    const std::string last = PayloadValue(LastLiveLinkState(bridge), "statusText");
    const Clock::time_point start = Clock::now();
    for (;;) {
        // The count is taken anew each round to wait for a further event. The patience applies to
        // each wait: a refresh with the same status text starts the five seconds again.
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
    PrintLiveLinkState(bridge, what + ", " + std::to_string(waited.count()) + " ms later, the panel shows");
}

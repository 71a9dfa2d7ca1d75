/*
 * Measures what one clock reading costs, then charges each interval between crossings to the
 * innermost running side.
 */
#include "CallClock.h"

namespace sim {

void CallClock::Start()
{
    constexpr int kReadings = 10000;
    const Clock::time_point first = Clock::now();
    Clock::time_point last = first;
    for (int i = 0; i < kReadings; ++i) {
        last = Clock::now();
    }
    readingCost_ = (last - first) / kReadings;
    on_ = true;
    running_.clear();
    charged_[0] = charged_[1] = {};
    crossings_ = 0;
    last_ = Clock::now();
}

void CallClock::Cross()
{
    const Clock::time_point now = Clock::now();
    // With no side running, the interval since the last crossing is charged to neither.
    if (!running_.empty()) {
        charged_[static_cast<std::size_t>(running_.back())] += now - last_;
    }
    last_ = now;
    ++crossings_;
}

} // namespace sim

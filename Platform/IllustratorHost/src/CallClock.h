// Where the time goes while the plug-in runs, for benchmarks: at every crossing between the
// plug-in's code and the host's suite operations the clock is read, and the time since the last
// crossing is charged to the side that ran. Off until asked for, so it costs a test nothing.
// [main-thread]
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace sim {

class CallClock {
public:
    enum class Side : std::uint8_t { Plugin, Host };

    // Starts measuring with nothing charged yet.
    void Start();
    bool On() const { return on_; }

    // The plug-in's code or a host operation begins, until the matching Leave.
    void Enter(Side side)
    {
        if (on_) {
            Cross();
            running_.push_back(side);
        }
    }
    void Leave()
    {
        if (on_ && !running_.empty()) {
            Cross();
            running_.pop_back();
        }
    }

    // The time charged to the side, less its share of the clock's own cost: each reading, timed by
    // Start, falls about half before and half after the crossing it marks.
    std::chrono::nanoseconds Charged(Side side) const
    {
        return charged_[static_cast<std::size_t>(side)] - crossings_ * readingCost_ / 2;
    }

private:
    using Clock = std::chrono::steady_clock;
    void Cross();

    bool on_ = false;
    std::vector<Side> running_;
    Clock::time_point last_{};
    std::chrono::nanoseconds charged_[2]{};
    std::int64_t crossings_ = 0;
    std::chrono::nanoseconds readingCost_{};
};

} // namespace sim

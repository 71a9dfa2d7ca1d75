// The one thread a host serves: the thread that made it plays the host's main thread. A suite call
// from any other thread is refused without being served, since the real host's state is not
// guarded either, and booked for the host's accounting. [any-thread]
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "CallSites.h"

namespace sim {

class ThreadBook {
public:
    bool OnMainThread() const { return std::this_thread::get_id() == main_; }
    void Book(CallId call)
    {
        if (calls_.fetch_add(1) == 0) {
            first_.store(call);
        }
    }
    // "calls from another thread: 2 (first: AI Unicode String Suite 0)"; empty when there were none.
    // [main-thread, once the other threads are done]
    std::string Report() const;

private:
    const std::thread::id main_ = std::this_thread::get_id();
    std::atomic<int> calls_{0};
    std::atomic<CallId> first_{kNoCall};
};

} // namespace sim

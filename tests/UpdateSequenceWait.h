// Waiting for the update sequence an Update posted, for tests and benchmarks that drive the Live
// Link directly.
#pragma once

#include <mutex>

#include "livelink/LiveLink.h"

// Returns once the sequence has run: the worker takes it in a pass that holds the Live Link's mutex
// throughout, so once the request is no longer pending and the mutex is free again, it is over. A
// worker that has stopped runs nothing more. [main-thread]
inline void AwaitUpdateSequence(LiveLink& link)
{
    std::unique_lock lock(link.mutex);
    link.updateTaken.wait(lock,
                          [&] { return link.request != LiveLinkRequest::UpdateGraphic || !link.running; });
}

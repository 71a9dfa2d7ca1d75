#include "ActiveHost.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace sim {

namespace {

// The hosts made and sending, newest last. [main-thread]
constinit std::vector<HostState*> stack;
// The newest of them, which any thread may read: a call from another thread must find its host to
// be refused. Constant-initialised, so reaching it costs no guard on every suite call.
constinit std::atomic<HostState*> active{nullptr};

void Publish()
{
    active.store(stack.empty() ? nullptr : stack.back(), std::memory_order_release);
}

} // namespace

HostState* ActiveHost()
{
    return active.load(std::memory_order_acquire);
}

ActiveHostRegistration::ActiveHostRegistration(HostState& host) : host_(host)
{
    stack.push_back(&host);
    Publish();
}

ActiveHostRegistration::~ActiveHostRegistration()
{
    std::erase(stack, &host_);
    Publish();
}

ActiveHostScope::ActiveHostScope(HostState& host)
{
    stack.push_back(&host);
    Publish();
}

ActiveHostScope::~ActiveHostScope()
{
    stack.pop_back();
    Publish();
}

} // namespace sim

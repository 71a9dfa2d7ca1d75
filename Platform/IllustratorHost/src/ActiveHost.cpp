#include "ActiveHost.h"

#include <algorithm>
#include <vector>

namespace sim {

namespace {

// Constant-initialised, so reaching it costs no guard on every suite call.
constinit std::vector<HostState*> stack;

std::vector<HostState*>& Stack()
{
    return stack;
}

} // namespace

HostState* ActiveHost()
{
    return Stack().empty() ? nullptr : Stack().back();
}

ActiveHostRegistration::ActiveHostRegistration(HostState& host) : host_(host)
{
    Stack().push_back(&host);
}

ActiveHostRegistration::~ActiveHostRegistration()
{
    std::erase(Stack(), &host_);
}

ActiveHostScope::ActiveHostScope(HostState& host)
{
    Stack().push_back(&host);
}

ActiveHostScope::~ActiveHostScope()
{
    Stack().pop_back();
}

} // namespace sim

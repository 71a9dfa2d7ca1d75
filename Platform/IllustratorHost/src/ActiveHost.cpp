#include "ActiveHost.h"

#include <algorithm>
#include <vector>

namespace sim {

namespace {

std::vector<HostState*>& Stack()
{
    static std::vector<HostState*> stack;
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

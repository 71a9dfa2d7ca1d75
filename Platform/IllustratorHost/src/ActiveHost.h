// The host whose state the suite tables serve. Suite operations are plain C functions without a
// context argument, so they find their host here: the most recently made host that is still
// alive, or the host that is sending a message right now. Registrations and scopes are
// [main-thread]; ActiveHost is [any-thread], so that a call from another thread can be refused.
#pragma once

namespace sim {

struct HostState;

HostState* ActiveHost();

// Registers a host for its lifetime: made active on construction, removed on destruction.
class ActiveHostRegistration {
public:
    explicit ActiveHostRegistration(HostState& host);
    ~ActiveHostRegistration();
    ActiveHostRegistration(const ActiveHostRegistration&) = delete;
    ActiveHostRegistration& operator=(const ActiveHostRegistration&) = delete;

private:
    HostState& host_;
};

// Makes a host active while it sends a message.
class ActiveHostScope {
public:
    explicit ActiveHostScope(HostState& host);
    ~ActiveHostScope();
    ActiveHostScope(const ActiveHostScope&) = delete;
    ActiveHostScope& operator=(const ActiveHostScope&) = delete;
};

} // namespace sim

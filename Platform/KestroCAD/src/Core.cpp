/*
 * Decides whether a call goes through and keeps the books on it. Admit refuses misuse first, then
 * calls to a stopped or restarted server, and only then lets Rules count the call and apply the
 * planned faults; AdmitCreation has no object to check and skips the first step. AddRule and
 * VanishAt turn "the nth from now" into an absolute call number that Rules compares with its
 * counter. WaitIfHeld looks one call ahead, so it has to run before the call is counted.
 */
#include "Core.h"

#include "ObjectBase.h"
#include "WindowsStandIn/ComAccounting.h"

namespace kestrocad::detail {

IClassFactory* NewClassFactory(Core& core);

// The factory is made while later members are still uninitialised, so its constructor may store
// the reference but not use the core.
Core::Core() : factory(NewClassFactory(*this)) {}

Core::~Core()
{
    factory->Release();
}

// Only the first misuse found is counted: a dead object used from a wrong thread adds to
// deadObjectUses alone.
HRESULT Core::Misuse(const ObjectBase& object)
{
    if (object.references.load() == 0) {
        ++deadObjectUses;
        return RPC_E_DISCONNECTED;
    }
    if (std::this_thread::get_id() != object.apartment) {
        ++wrongThreadCalls;
        return RPC_E_WRONG_THREAD;
    }
    if (winsim::CoInitializeBalance() == 0) {
        ++callsWithoutCom;
        return CO_E_NOTINITIALIZED;
    }
    return S_OK;
}

Verdict Core::Admit(const ObjectBase& object, Operation operation)
{
    if (const HRESULT misuse = Misuse(object); FAILED(misuse)) {
        return {misuse};
    }
    if (!running || object.generation != generation) {
        return {vanishedCode};
    }
    return Rules(operation);
}

Verdict Core::AdmitCreation(Operation operation)
{
    if (!running) {
        return {CO_E_SERVER_EXEC_FAILURE};
    }
    return Rules(operation);
}

Verdict Core::Rules(Operation operation)
{
    const auto index = static_cast<std::size_t>(operation);
    const int call = ++calls[index];
    // Numbers start at 1, so the 0 that means "never" cannot match.
    if (call == vanishAt_[index]) {
        vanishAt_[index] = 0;
        running = false;
        vanishedCode = vanishCode_[index];
        return {vanishedCode};
    }
    // The earliest added matching rule wins.
    for (const Rule& rule : rules_[index]) {
        if (call == rule.call || (rule.persistent && call > rule.call)) {
            return rule.handOutNull ? Verdict{S_OK, true} : Verdict{rule.code};
        }
    }
    return {};
}

void Core::AddRule(Operation operation, int nth, bool persistent, bool handOutNull, HRESULT code)
{
    const auto index = static_cast<std::size_t>(operation);
    // With 4 calls counted and nth 2, the rule applies to call 6, and to later ones if persistent.
    rules_[index].push_back({calls[index] + nth, persistent, handOutNull, code});
}

void Core::VanishAt(Operation operation, int nth, HRESULT code)
{
    const auto index = static_cast<std::size_t>(operation);
    vanishAt_[index] = calls[index] + nth;
    vanishCode_[index] = code;
}

void Core::WaitIfHeld(std::unique_lock<std::mutex>& lock, Operation operation)
{
    if (hold.call == 0 || hold.operation != operation ||
        calls[static_cast<std::size_t>(operation)] + 1 != hold.call) {
        return;
    }
    hold.waiting = true;
    holding.notify_all();
    holding.wait_until(lock, hold.until, [this] { return hold.call == 0; });
    hold = {};
    holding.notify_all();
}

void Core::Record(Operation operation, HRESULT result, std::string arguments)
{
    log.push_back({operation, std::this_thread::get_id(), std::chrono::steady_clock::now(), result,
                   std::move(arguments)});
    logged.notify_all();
}

void Core::Keep(std::unique_ptr<ObjectBase> object)
{
    objects.push_back(std::move(object));
}

ULONG Core::Acquire(ObjectBase& object)
{
    // A proxy used from the wrong thread still counts; a dead one stays dead.
    if (FAILED(Misuse(object)) && object.references.load() == 0) {
        return 0;
    }
    return ++object.references;
}

ULONG Core::Relinquish(ObjectBase& object)
{
    if (FAILED(Misuse(object)) && object.references.load() == 0) {
        return 0;
    }
    // The decrement's own result decides; a racing second release of the last reference is
    // counted, not applied.
    ULONG held = object.references.load();
    // A failed exchange reloads held, so the loop tests for zero again before retrying.
    while (held != 0 && !object.references.compare_exchange_weak(held, held - 1)) {
    }
    if (held == 0) {
        ++deadObjectUses;
        return 0;
    }
    return held - 1;
}

} // namespace kestrocad::detail

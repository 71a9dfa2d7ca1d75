/*
 * Controls a simulated CAD server: it registers the class factory, edits the model, stages
 * failures, nulls and pauses for chosen calls, and reports what clients did. The state lives in
 * the shared Core, which the COM objects use as well. Whatever is staged here takes effect when a
 * call passes the gate in ObjectBase's Hand or Perform, which also records the call. Access to
 * that state goes through core_->mutex, except for three atomic counters. Start has to succeed
 * before clients can reach the server through its registration.
 */
#include "KestroCAD/KestroCad.h"

#include <sstream>
#include <stdexcept>

#include "Core.h"
#include "ObjectBase.h"
#include "WindowsStandIn/ComAccounting.h"
#include "combaseapi.h"

namespace kestrocad {

KestroCad::KestroCad() : core_(std::make_shared<detail::Core>()) {}

KestroCad::~KestroCad()
{
    bool registered = false;
    {
        std::lock_guard lock(core_->mutex);
        registered = core_->registered;
        core_->running = false;
    }
    if (registered) {
        // Revoked after the lock is dropped, so the class registry is not called with the core's
        // mutex held.
        winsim::RevokeClassObject(kClsid);
    }
}

// Can be called again after Vanish: the class is still registered then, so only the running flag
// and the generation change.
void KestroCad::Start()
{
    bool registered = false;
    {
        std::lock_guard lock(core_->mutex);
        registered = core_->registered;
    }
    if (!registered) {
        // If registration fails, the exception leaves registered, running and generation as they
        // were.
        if (FAILED(winsim::RegisterClassObject(kProgId, kClsid, CLSCTX_LOCAL_SERVER, core_->factory))) {
            throw std::runtime_error("another server holds the ProgID Kestro.Application");
        }
    }
    std::lock_guard lock(core_->mutex);
    core_->registered = true;
    core_->running = true;
    // Objects keep the generation they were made with, so those from an earlier run can be told
    // from those of this one.
    ++core_->generation;
}

// Leaves the registration in place, which is why a later Start does not register again.
void KestroCad::Vanish(HRESULT code)
{
    std::lock_guard lock(core_->mutex);
    core_->running = false;
    core_->vanishedCode = code;
}

void KestroCad::VanishAt(Operation operation, int nth, HRESULT code)
{
    // SUCCEEDED tests only the sign, so S_FALSE is refused here along with S_OK.
    if (nth < 1 || SUCCEEDED(code)) {
        throw std::invalid_argument("VanishAt: nth counts from 1 and the code is a failure");
    }
    std::lock_guard lock(core_->mutex);
    core_->VanishAt(operation, nth, code);
}

// Calls take the same lock, so clients see the whole change or none of it. The change must not
// call back into this class, since that would lock the mutex a second time on one thread.
void KestroCad::Edit(const std::function<void(Model&)>& change)
{
    std::lock_guard lock(core_->mutex);
    change(core_->model);
}

void KestroCad::FailCall(Operation operation, int nth, HRESULT code)
{
    if (nth < 1 || SUCCEEDED(code)) {
        throw std::invalid_argument("FailCall: nth counts from 1 and the code is a failure");
    }
    std::lock_guard lock(core_->mutex);
    // The two flags say whether the rule also covers the calls after the nth, and whether it hands
    // out null in place of failing.
    core_->AddRule(operation, nth, false, false, code);
}

void KestroCad::FailCallsFrom(Operation operation, int nth, HRESULT code)
{
    if (nth < 1 || SUCCEEDED(code)) {
        throw std::invalid_argument("FailCallsFrom: nth counts from 1 and the code is a failure");
    }
    std::lock_guard lock(core_->mutex);
    core_->AddRule(operation, nth, true, false, code);
}

// The call reports S_OK while its out pointer stays null. Hand skips the body in that case, so a
// CadGraphics raw_Add treated this way adds no graphic.
void KestroCad::ReturnNull(Operation operation, int nth)
{
    if (nth < 1 || !HandsOutPointer(operation)) {
        throw std::invalid_argument(std::string("ReturnNull: no null to hand out from ") + NameOf(operation));
    }
    std::lock_guard lock(core_->mutex);
    core_->AddRule(operation, nth, false, true, S_OK);
}

void KestroCad::ReturnNullFrom(Operation operation, int nth)
{
    if (nth < 1 || !HandsOutPointer(operation)) {
        throw std::invalid_argument(std::string("ReturnNullFrom: no null to hand out from ") +
                                    NameOf(operation));
    }
    std::lock_guard lock(core_->mutex);
    core_->AddRule(operation, nth, true, true, S_OK);
}

int KestroCad::CallCount(Operation operation) const
{
    std::lock_guard lock(core_->mutex);
    return core_->calls[static_cast<std::size_t>(operation)];
}

void KestroCad::HoldAt(Operation operation, int nth, std::chrono::steady_clock::duration longest)
{
    if (nth < 1) {
        throw std::invalid_argument("HoldAt: nth counts from 1");
    }
    std::lock_guard lock(core_->mutex);
    // Counts from now, not from the start: with three calls made and nth 2, the fifth is held. The
    // time limit also runs from now, not from the arrival of the call. A new hold replaces the
    // earlier one.
    core_->hold = {operation, core_->calls[static_cast<std::size_t>(operation)] + nth,
                   std::chrono::steady_clock::now() + longest, false};
}

bool KestroCad::WaitUntilHeld(std::chrono::steady_clock::duration timeout) const
{
    std::unique_lock lock(core_->mutex);
    // Waiting gives up the lock, which lets the awaited call get in. The result is false if the
    // timeout passes first.
    return core_->holding.wait_for(lock, timeout, [&] { return core_->hold.waiting; });
}

void KestroCad::ReleaseHold()
{
    std::lock_guard lock(core_->mutex);
    // No call matches 0, because HoldAt sets targets of at least 1. All waiters are woken, as
    // WaitUntilHeld sleeps on the same condition variable.
    core_->hold.call = 0;
    core_->holding.notify_all();
}

std::vector<Call> KestroCad::Calls() const
{
    std::lock_guard lock(core_->mutex);
    return core_->log;
}

std::size_t KestroCad::CallLogSize() const
{
    std::lock_guard lock(core_->mutex);
    return core_->log.size();
}

// Searches from the given log position, so calls already logged there count and return at once.
// Take CallLogSize before an action and pass it as from to see only what follows: with five
// entries logged, the search starts at the sixth. Empty on timeout.
std::optional<Call> KestroCad::WaitForCall(Operation operation, std::size_t from,
                                           std::chrono::steady_clock::duration timeout) const
{
    std::unique_lock lock(core_->mutex);
    // Kept outside the predicate so that each wake-up looks only at entries added since the last
    // one.
    std::size_t next = from;
    std::optional<Call> found;
    core_->logged.wait_for(lock, timeout, [&] {
        for (; next < core_->log.size(); ++next) {
            if (core_->log[next].operation == operation) {
                found = core_->log[next];
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<LiveObject> KestroCad::LiveObjects() const
{
    std::lock_guard lock(core_->mutex);
    std::vector<LiveObject> live;
    for (const auto& object : core_->objects) {
        const auto references = static_cast<int>(object->references.load());
        // Objects whose references have all been released are left out.
        if (references > 0) {
            live.push_back({object->interfaceName, object->label, references, object->apartment});
        }
    }
    return live;
}

int KestroCad::OutstandingReferences() const
{
    int total = 0;
    for (const LiveObject& object : LiveObjects()) {
        total += object.references;
    }
    return total;
}

std::string KestroCad::Outstanding() const
{
    std::ostringstream lines;
    for (const LiveObject& object : LiveObjects()) {
        // Gives lines such as "CadEntity Cut: 2 reference(s)"; an object with an empty label gets
        // no space after its name.
        lines << object.interfaceName << (object.label.empty() ? "" : " ") << object.label << ": "
              << object.references << " reference(s)\n";
    }
    return lines.str();
}

int KestroCad::WrongThreadCalls() const
{
    return core_->wrongThreadCalls.load();
}

int KestroCad::CallsWithoutCom() const
{
    return core_->callsWithoutCom.load();
}

int KestroCad::DeadObjectUses() const
{
    return core_->deadObjectUses.load();
}

} // namespace kestrocad

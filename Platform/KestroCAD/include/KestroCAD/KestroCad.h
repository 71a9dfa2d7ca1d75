// The simulated Kestro CAD: the automation server behind "Kestro.Application", over a Model that a
// test sets up and changes while the client's worker thread calls in.
//
// Its objects behave as a real out-of-process server's proxies do in a single-threaded apartment:
// they belong to the thread that created the application and refuse calls from any other
// (RPC_E_WRONG_THREAD) and from a thread that has left COM (CO_E_NOTINITIALIZED); once the
// application has vanished, every call on them fails as a dead server's do.
//
// Test-side control surface: fault injection per operation, null objects, vanishing and starting
// again, the books of outstanding references and misuse, and a call log with thread and steady-clock
// time that tests wait on. [thread-safe]
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "KestroCAD/Model.h"
#include "KestroCAD/Operation.h"
#include "guiddef.h"
#include "winerror.h"

namespace kestrocad {

inline constexpr char16_t kProgId[] = u"Kestro.Application";
// {6C1E9A52-7B3D-4F08-9E2A-5D4C3B2A1F09}
inline constexpr CLSID kClsid = {
    0x6C1E9A52, 0x7B3D, 0x4F08, {0x9E, 0x2A, 0x5D, 0x4C, 0x3B, 0x2A, 0x1F, 0x09}};

// One call that reached the server, whatever its outcome.
struct Call {
    Operation operation;
    std::thread::id thread;
    std::chrono::steady_clock::time_point time;
    HRESULT result;
    std::string arguments; // the arguments passed, as text; empty for operations that take none
};

// An object of the server that someone still holds.
struct LiveObject {
    const char* interfaceName;
    std::string label; // what it views, e.g. the layer's name
    int references;
    std::thread::id apartment;
};

namespace detail {
class Core;
}

class KestroCad {
public:
    // Nothing is registered until Start, as on a machine without Kestro CAD.
    KestroCad();
    // Revokes the registration. Every object must have been released by then.
    ~KestroCad();
    KestroCad(const KestroCad&) = delete;
    KestroCad& operator=(const KestroCad&) = delete;

    // Registers "Kestro.Application" (for the local-server context) and lets new applications be
    // created. After Vanish, a new instance: the objects of the old one stay dead. Throws
    // std::runtime_error when another server holds the ProgID.
    void Start();
    // The application's process is gone: every later call on any of its objects fails with code
    // (the server-unavailable code, or RPC_E_DISCONNECTED), and creations fail with
    // CO_E_SERVER_EXEC_FAILURE until Start. The model stays as it is.
    void Vanish(HRESULT code = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE));
    // The application's process goes just as the nth call of the operation (1-based, counted from
    // now) reaches it: that call fails with code, as does everything after it, as after Vanish.
    void VanishAt(Operation operation, int nth, HRESULT code = HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE));

    // Runs change on the model under the server's lock and returns what it returns. The lock is
    // not recursive: change must not call back into this object.
    template <typename Change> auto With(Change&& change) -> std::invoke_result_t<Change&, Model&>
    {
        using Result = std::invoke_result_t<Change&, Model&>;
        if constexpr (std::is_void_v<Result>) {
            Edit([&](Model& model) { change(model); });
        } else {
            std::optional<Result> result;
            Edit([&](Model& model) { result.emplace(change(model)); });
            return std::move(*result);
        }
    }

    // --- Fault injection -----------------------------------------------------------------------
    // The nth call of the operation (1-based, counted from now) fails with code; later calls
    // succeed again. Only calls the server serves count (not those refused for the thread or after
    // vanishing). A query for an interface that fails writes null.
    void FailCall(Operation operation, int nth, HRESULT code);
    // Every call of the operation from the nth on fails with code.
    void FailCallsFrom(Operation operation, int nth, HRESULT code);
    // The nth call of an operation that hands out an object or a text succeeds with null; from
    // the nth on with ReturnNullFrom. Throws std::invalid_argument for any other operation.
    void ReturnNull(Operation operation, int nth);
    void ReturnNullFrom(Operation operation, int nth);
    // How often the server served the operation.
    int CallCount(Operation operation) const;

    // --- Holding a call ------------------------------------------------------------------------
    // The nth call of the operation (1-based, counted from now) waits before the server looks at it,
    // until ReleaseHold, or at the longest for `longest`; then it goes on as any other call. Only
    // the methods of the server's objects are held, not a creation or a query for an interface.
    void HoldAt(Operation operation, int nth, std::chrono::steady_clock::duration longest);
    // Whether the held call has arrived and waits, waiting for that until the timeout has passed.
    bool WaitUntilHeld(std::chrono::steady_clock::duration timeout) const;
    // Lets the held call go on.
    void ReleaseHold();

    // --- Call log ------------------------------------------------------------------------------
    std::vector<Call> Calls() const;
    std::size_t CallLogSize() const;
    // The first call of the operation at or after position from of the log, waiting for it until
    // the timeout has passed; none then.
    std::optional<Call> WaitForCall(Operation operation, std::size_t from,
                                    std::chrono::steady_clock::duration timeout) const;

    // --- Books ---------------------------------------------------------------------------------
    // References held on the server's objects (the class factory aside), in total and per object.
    int OutstandingReferences() const;
    std::vector<LiveObject> LiveObjects() const;
    // One line per object still held; empty when everything was given back.
    std::string Outstanding() const;
    // Calls refused because they came from a thread other than the object's own, or from a thread
    // that had not initialised COM; AddRef and Release included.
    int WrongThreadCalls() const;
    int CallsWithoutCom() const;
    // Calls, AddRef and Release included, on an object whose references had all been released.
    int DeadObjectUses() const;

private:
    void Edit(const std::function<void(Model&)>& change);

    std::shared_ptr<detail::Core> core_;
};

} // namespace kestrocad

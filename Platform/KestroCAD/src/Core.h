// The state behind one simulated CAD application: the model, the objects handed out, the fault
// rules, the call log and the books. Every object of the server points here.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KestroCAD/KestroCad.h"
#include "Unknwn.h"

namespace kestrocad::detail {

class ObjectBase;

// What the server does with a call it was asked: go on (result S_OK), hand out null, or fail.
struct Verdict {
    HRESULT result = S_OK;
    bool handOutNull = false;
};

class Core {
public:
    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Guards every member below that is not atomic, and the model. Held for the whole of each call.
    std::mutex mutex;
    Model model;

    // [under mutex]
    bool running = false;
    int generation = 0; // counts the starts; an object serves only the generation that made it
    HRESULT vanishedCode = S_OK;

    // The checks a call on an object passes before the server looks at it, in the order a proxy
    // and then its server make them; counts the call when it reaches the server. [under mutex]
    Verdict Admit(const ObjectBase& object, Operation operation);
    // The same for the class factory's creation of a new application. [under mutex]
    Verdict AdmitCreation(Operation operation);
    // Appends the call to the log and wakes the waiters. [under mutex]
    void Record(Operation operation, HRESULT result, std::string arguments);
    // Keeps a new object for the server's lifetime, so that a use after its last release is
    // counted instead of reaching freed memory. [under mutex]
    void Keep(std::unique_ptr<ObjectBase> object);

    void AddRule(Operation operation, int nth, bool persistent, bool handOutNull,
                 HRESULT code); // [under mutex]
    // The server vanishes as the nth call of the operation from now arrives. [under mutex]
    void VanishAt(Operation operation, int nth, HRESULT code);

    // A call of the operation that HoldAt chose waits here, with the lock released while it does,
    // until ReleaseHold or the hold's time is up. [under mutex, held by lock]
    void WaitIfHeld(std::unique_lock<std::mutex>& lock, Operation operation);
    struct Hold {
        Operation operation{};
        int call = 0; // the call number it applies to; 0: none
        std::chrono::steady_clock::time_point until;
        bool waiting = false;
    };
    Hold hold;                       // [under mutex]
    std::condition_variable holding; // woken when a held call arrives or is let go [under mutex]

    // AddRef and Release: counted misuse, then the count itself. [any-thread]
    ULONG Acquire(ObjectBase& object);
    ULONG Relinquish(ObjectBase& object);

    // [under mutex]
    std::vector<Call> log;
    std::array<int, kOperationCount> calls{};
    std::vector<std::unique_ptr<ObjectBase>> objects;

    // Woken by Record. [under mutex]
    std::condition_variable logged;

    std::atomic<int> wrongThreadCalls{0};
    std::atomic<int> callsWithoutCom{0};
    std::atomic<int> deadObjectUses{0};

    // The class factory registered for the ProgID; it lives as long as the core.
    IClassFactory* factory;
    bool registered = false; // [under mutex]

private:
    struct Rule {
        int call; // the call number it applies to, counted since the server began
        bool persistent;
        bool handOutNull;
        HRESULT code;
    };
    // What a proxy refuses before the call reaches the server (a dead object, another thread, a
    // thread without COM), counted in the books; S_OK for none.
    HRESULT Misuse(const ObjectBase& object);
    Verdict Rules(Operation operation);

    std::array<std::vector<Rule>, kOperationCount> rules_;
    // Per operation, the call number at which the server vanishes, and with which code; 0: never.
    std::array<int, kOperationCount> vanishAt_{};
    std::array<HRESULT, kOperationCount> vanishCode_{};
};

} // namespace kestrocad::detail

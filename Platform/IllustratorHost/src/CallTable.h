// Counts every suite operation call, per operation and over all suites, keeps a log of them and
// times them when asked, and fails the calls a test scripted: the nth call of one operation, or
// the nth call over all suites, once or from then on. An operation's entry is found by its
// interned number, so a call costs the same whatever the host holds. [main-thread]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AITypes.h"
#include "CallClock.h"
#include "CallSites.h"

namespace sim {

class CallTable {
public:
    // Counts the call and logs it; returns the injected code for it, or kNoErr.
    ASErr Enter(CallId id, CallKind kind);

    void FailCall(const std::string& suite, int position, int nth, ASErr code);
    void FailCallsFrom(const std::string& suite, int position, int nth, ASErr code);
    int CallCount(const std::string& suite, int position) const;
    // The action runs as the nth call of the operation from now arrives, before it is served.
    void RunAtCall(const std::string& suite, int position, int nth, std::function<void()> action);

    // Counted over all suites, from now; with spareReleases, operations that give a host object
    // back are not failed.
    void FailNthCall(int nth, ASErr code, bool spareReleases);
    void FailCallsFromNth(int nth, ASErr code, bool spareReleases);
    int TotalCalls() const { return total_; }

    // From now on every call is logged; the log is off until then, since a benchmark makes millions.
    void StartLog() { logging_ = true; }
    const std::vector<CallId>& Log() const { return log_; }

    // Time in the plug-in's code and in host operations, once started.
    CallClock clock;

    // The suite operation in progress, innermost first; kNoCall outside every call.
    CallId Current() const { return current_; }
    // Marks an operation as in progress for its lifetime, and charges the time to the host.
    // Operations nest when the host sends a notification from inside one (opening a document).
    class Scope {
    public:
        Scope(CallTable& table, CallId id) : table_(table), outer_(table.current_)
        {
            table.current_ = id;
            table.clock.Enter(CallClock::Side::Host);
        }
        ~Scope()
        {
            table_.clock.Leave();
            table_.current_ = outer_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CallTable& table_;
        CallId outer_;
    };

private:
    struct Rule {
        int call;        // the call number it applies to: of its operation, or over all suites
        bool persistent; // also every later call
        ASErr code;
        bool spareReleases = false;

        bool Applies(int number) const { return number == call || (persistent && number > call); }
    };
    struct Action {
        int call;
        std::function<void()> run;
    };
    struct Operation {
        int calls = 0;
        std::vector<Rule> rules;
        std::vector<Action> actions;
    };
    Operation& At(const std::string& suite, int position);
    void RunActions(CallId id);
    void AddRule(const std::string& suite, int position, int nth, bool persistent, ASErr code);
    void AddOverallRule(int nth, bool persistent, ASErr code, bool spareReleases);

    std::vector<Operation> operations_; // by CallId
    std::vector<Rule> overall_;
    int total_ = 0;
    bool logging_ = false;
    std::vector<CallId> log_;
    CallId current_ = kNoCall;
};

} // namespace sim

/*
 * Numbers each call twice, within its operation and over all suites, and compares those numbers
 * with the scripted rules and actions. Scripting methods turn "the nth from now" into an absolute
 * number when they are called, so Enter only has to compare. Enter counts first, then runs a due
 * action, then looks for a rule that fails the call.
 */
#include "CallTable.h"

#include <stdexcept>
#include <utility>

namespace sim {

namespace {

void CheckNth(int nth)
{
    if (nth < 1) {
        throw std::invalid_argument("a failed call is counted from 1");
    }
}

} // namespace

ASErr CallTable::Enter(CallId id, CallKind kind)
{
    // Kept in a local because calls made by an action below advance total_.
    const int call = ++total_;
    if (logging_) {
        log_.push_back(id);
    }
    if (id >= operations_.size()) {
        operations_.resize(id + 1U);
    }
    ++operations_[id].calls;
    RunActions(id);
    // Fetched again: an action's own host calls may have grown the table.
    const Operation& operation = operations_[id];
    // Value operations leave here, already counted, logged and given their action, since they have
    // no result code to fail with.
    if (kind == CallKind::Value) {
        return kNoErr;
    }
    // The operation's own rules come before the overall ones, and within each list the rule added
    // first wins.
    for (const Rule& rule : operation.rules) {
        if (rule.Applies(operation.calls)) {
            return rule.code;
        }
    }
    for (const Rule& rule : overall_) {
        if (rule.Applies(call) && !(rule.spareReleases && kind == CallKind::Release)) {
            return rule.code;
        }
    }
    return kNoErr;
}

void CallTable::RunActions(CallId id)
{
    std::vector<Action>& actions = operations_[id].actions;
    for (auto action = actions.begin(); action != actions.end(); ++action) {
        if (action->call == operations_[id].calls) {
            // Taken out first: the action may call this operation again, or any other.
            const std::function<void()> run = std::move(action->run);
            actions.erase(action);
            run();
            // The loop cannot go on: the erase, and whatever the action scripted, may have
            // invalidated the iterator.
            return;
        }
    }
}

void CallTable::RunAtCall(const std::string& suite, int position, int nth, std::function<void()> action)
{
    CheckNth(nth);
    Operation& operation = At(suite, position);
    // After 3 calls, nth = 2 is stored as call 5.
    operation.actions.push_back({operation.calls + nth, std::move(action)});
}

CallTable::Operation& CallTable::At(const std::string& suite, int position)
{
    const CallId id = InternCall(suite, position);
    if (id >= operations_.size()) {
        operations_.resize(id + 1U);
    }
    // The reference holds only until operations_ grows again, so callers use it at once.
    return operations_[id];
}

void CallTable::AddRule(const std::string& suite, int position, int nth, bool persistent, ASErr code)
{
    CheckNth(nth);
    Operation& operation = At(suite, position);
    operation.rules.push_back({operation.calls + nth, persistent, code});
}

void CallTable::AddOverallRule(int nth, bool persistent, ASErr code, bool spareReleases)
{
    CheckNth(nth);
    overall_.push_back({total_ + nth, persistent, code, spareReleases});
}

void CallTable::FailCall(const std::string& suite, int position, int nth, ASErr code)
{
    AddRule(suite, position, nth, false, code);
}

void CallTable::FailCallsFrom(const std::string& suite, int position, int nth, ASErr code)
{
    AddRule(suite, position, nth, true, code);
}

void CallTable::FailNthCall(int nth, ASErr code, bool spareReleases)
{
    AddOverallRule(nth, false, code, spareReleases);
}

void CallTable::FailCallsFromNth(int nth, ASErr code, bool spareReleases)
{
    AddOverallRule(nth, true, code, spareReleases);
}

int CallTable::CallCount(const std::string& suite, int position) const
{
    const CallId id = InternCall(suite, position);
    // An operation beyond the table's end was neither called nor scripted on this host, hence 0.
    return id < operations_.size() ? operations_[id].calls : 0;
}

} // namespace sim

// sim::Host: construction, fault injection, the user's view, menus, notifiers and preferences.
// Loading and messages are in HostMessages.cpp, accounting in Accounting.cpp.
#include "IllustratorHost/Host.h"

#include <stdexcept>
#include <utility>

#include "HostImpl.h"
#include "suites/SuiteTables.h"

namespace sim {

// The notify callback can only be set once impl_ exists, because it lives in the state inside it.
// It holds the bare this pointer, so it works only while this Host stays at its address.
Host::Host(HostOptions options) : impl_(std::make_unique<Impl>(std::move(options)))
{
    impl_->state.notify = [this](const char* type, void* notifyData) { return Notify(type, notifyData); };
}

// Defaulted here rather than in the header because deleting impl_ needs the complete Impl type,
// which HostImpl.h supplies.
Host::~Host() = default;

// The value the plug-in left in the globals field of its latest message, as saved by SendRecord.
// It is null until a message has set it.
void* Host::Globals() const
{
    return impl_->globals;
}

SPPluginRef Host::PluginRef() const
{
    return impl_->state.plugin.ref;
}

std::string Host::PluginName() const
{
    return impl_->state.plugin.Name();
}

SPBasicSuite* Host::BasicSuite()
{
    return &gBasicSuite;
}

// The names form a set, so refusing the same suite twice changes nothing.
void Host::RefuseSuite(const std::string& name)
{
    impl_->state.refusedSuites.insert(name);
}

void Host::RunAtCall(const std::string& suite, int position, int nth, std::function<void()> action)
{
    impl_->state.calls.RunAtCall(suite, position, nth, std::move(action));
}

void Host::FailCall(const std::string& suite, int position, int nth, ASErr code)
{
    impl_->state.calls.FailCall(suite, position, nth, code);
}

void Host::FailCallsFrom(const std::string& suite, int position, int nth, ASErr code)
{
    impl_->state.calls.FailCallsFrom(suite, position, nth, code);
}

int Host::CallCount(const std::string& suite, int position) const
{
    return impl_->state.calls.CallCount(suite, position);
}

void Host::FailNthCall(int nth, ASErr code, bool spareReleases)
{
    impl_->state.calls.FailNthCall(nth, code, spareReleases);
}

void Host::FailCallsFromNth(int nth, ASErr code, bool spareReleases)
{
    impl_->state.calls.FailCallsFromNth(nth, code, spareReleases);
}

int Host::TotalCalls() const
{
    return impl_->state.calls.TotalCalls();
}

void Host::LogCalls()
{
    impl_->state.calls.StartLog();
}

// Translates the logged ids into readable records, in the order of the log. The two flags come
// from the call kind: Result gives true, false; Release gives true, true; Value gives false,
// false.
std::vector<HostCall> Host::CallLog() const
{
    std::vector<HostCall> calls;
    for (CallId id : impl_->state.calls.Log()) {
        const CallSite site = SiteOf(id);
        calls.push_back(
            {site.suite, site.position, site.kind != CallKind::Value, site.kind == CallKind::Release});
    }
    return calls;
}

void Host::MeasureCallTimes()
{
    impl_->state.calls.clock.Start();
}

// The two times are returned by position, plug-in first and host second. SendRecord switches the
// clock to the plug-in's side around each call of the entry point.
Host::CallTimes Host::MeasuredCallTimes() const
{
    const CallClock& clock = impl_->state.calls.clock;
    return {clock.Charged(CallClock::Side::Plugin), clock.Charged(CallClock::Side::Host)};
}

// The reference is to the live list, not a copy. ForgetSuiteLogs empties that list and invalidates
// iterators into it, so copy it first if it is needed later.
const std::vector<std::string>& Host::AcquireLog() const
{
    return impl_->state.acquireLog;
}

const std::vector<std::string>& Host::ReleaseLog() const
{
    return impl_->state.releaseLog;
}

void Host::ForgetSuiteLogs()
{
    // Swapped out, so their storage goes too.
    std::vector<std::string>().swap(impl_->state.acquireLog);
    std::vector<std::string>().swap(impl_->state.releaseLog);
}

int Host::HeldAccessRefs() const
{
    return impl_->state.plugin.accessRefs.Count();
}

const std::vector<UserRecord>& Host::UserLog() const
{
    return impl_->state.user.log;
}

// Appends to the answers still waiting instead of replacing them: {1} followed by {2, 3} leaves 1,
// 2, 3 if none was used in between.
void Host::AnswerQuestions(std::vector<ai_int32> answers)
{
    impl_->state.user.questionAnswers.insert(impl_->state.user.questionAnswers.end(), answers.begin(),
                                             answers.end());
}

void Host::AnswerDirectoryDialogs(std::vector<std::optional<std::filesystem::path>> answers)
{
    impl_->state.user.directoryAnswers.insert(impl_->state.user.directoryAnswers.end(), answers.begin(),
                                              answers.end());
}

// Builds copies, so the result stays valid when the menus change afterwards.
std::vector<Host::MenuItem> Host::MenuItems() const
{
    std::vector<MenuItem> items;
    impl_->state.menus.items.ForEach([&](AIMenuItemHandle, const MenuItemRecord& item) {
        items.push_back({item.key, item.group, item.text, item.checked, item.subGroup, item.owner});
    });
    return items;
}

std::vector<std::string> Host::MenuGroups() const
{
    std::vector<std::string> groups;
    impl_->state.menus.groups.ForEach(
        [&](AIMenuGroup, const MenuGroupRecord& group) { groups.push_back(group.name); });
    return groups;
}

// Both conditions are tested before anything is added, so a throw leaves the menus as they were.
void Host::AddForeignMenuGroup(const std::string& parentGroup, const std::string& name)
{
    MenuModel& menus = impl_->state.menus;
    if (menus.FindGroup(parentGroup) == nullptr || menus.FindGroup(name) != nullptr) {
        throw std::invalid_argument("AddForeignMenuGroup: no group \"" + parentGroup + "\" or \"" + name +
                                    "\" exists already");
    }
    // A group needs an item in its parent as well as its own record. For parent "A" and name "B"
    // the item is {B, A, B, false, B} plus the owner, and the shared name B ties it to the group.
    menus.AddItem({name, parentGroup, name, false, name, kForeignMenuOwner});
    menus.AddGroup({name, kForeignMenuOwner});
}

std::vector<Host::Notifier> Host::Notifiers() const
{
    std::vector<Notifier> notifiers;
    impl_->state.notifiers.ForEach([&](AINotifierHandle, const NotifierRecord& notifier) {
        notifiers.push_back({notifier.name, notifier.type});
    });
    return notifiers;
}

namespace {

// Copies the value out of the store, so callers hold no pointer into it. An absent value becomes
// nullopt, which keeps it apart from a stored 0 or an empty text.
std::optional<PreferenceValue> Stored(const PreferenceStore& store, const std::string& prefix,
                                      const std::string& key, PreferenceValue::Kind kind)
{
    const PreferenceValue* value = store.Find({prefix, key}, kind);
    return value == nullptr ? std::nullopt : std::optional<PreferenceValue>(*value);
}

// Turns a failed Put into an exception, so the Store methods of Host, which return nothing, cannot
// lose a value silently.
void Store(PreferenceStore& store, const std::string& prefix, const std::string& key, PreferenceValue value)
{
    if (!store.Put({prefix, key}, std::move(value))) {
        throw std::runtime_error("cannot write the preference file");
    }
}

} // namespace

// Returns the stored number as it is, without reducing it to 0 or 1.
std::optional<ai_int32> Host::StoredBoolean(const std::string& prefix, const std::string& key) const
{
    auto value = Stored(impl_->state.preferences, prefix, key, PreferenceValue::Kind::Boolean);
    return value ? std::optional<ai_int32>(value->number) : std::nullopt;
}

std::optional<ai_int32> Host::StoredInteger(const std::string& prefix, const std::string& key) const
{
    auto value = Stored(impl_->state.preferences, prefix, key, PreferenceValue::Kind::Integer);
    return value ? std::optional<ai_int32>(value->number) : std::nullopt;
}

std::optional<std::string> Host::StoredString(const std::string& prefix, const std::string& key) const
{
    auto value = Stored(impl_->state.preferences, prefix, key, PreferenceValue::Kind::String);
    return value ? std::optional<std::string>(value->text) : std::nullopt;
}

// The text member is left empty, as StoredBoolean reads only the number.
void Host::StoreBoolean(const std::string& prefix, const std::string& key, ai_int32 value)
{
    Store(impl_->state.preferences, prefix, key, {PreferenceValue::Kind::Boolean, value, {}});
}

void Host::StoreInteger(const std::string& prefix, const std::string& key, ai_int32 value)
{
    Store(impl_->state.preferences, prefix, key, {PreferenceValue::Kind::Integer, value, {}});
}

// The 0 merely fills the number member, since StoredString reads only the text.
void Host::StoreString(const std::string& prefix, const std::string& key, const std::string& value)
{
    Store(impl_->state.preferences, prefix, key, {PreferenceValue::Kind::String, 0, value});
}

} // namespace sim

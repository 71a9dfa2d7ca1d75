// Loading the plug-in library and sending it the host's messages. Every message goes out on the
// calling thread, which plays the host's main thread.
#include <cstring>
#include <vector>

#include "HostImpl.h"
#include "suites/SuiteTables.h"

namespace sim {

namespace {

// Lets a caller give the reason and return false in one statement. A null why means the caller
// does not want the reason.
bool Refuse(std::string* why, std::string reason)
{
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
}

// The size of the record the host passes with a caller's messages.
std::size_t RecordSize(const char* caller)
{
    if (std::strcmp(caller, kCallerAINotify) == 0) {
        return sizeof(AINotifierMessage);
    }
    if (std::strcmp(caller, kCallerAIMenu) == 0) {
        return sizeof(AIMenuMessage);
    }
    return sizeof(SPMessageData);
}

} // namespace

// The properties are read first because they name the entry point that Open looks up. A failure at
// either step leaves the host unchanged, so Load can be tried again.
bool Host::Load(const std::filesystem::path& library, std::string* why)
{
    // Tests the properties, not the library: they outlive Unload, so a plug-in that was unloaded
    // comes back through Reload and not through a second Load.
    if (impl_->properties) {
        return Refuse(why, "a plug-in is loaded already");
    }
    std::filesystem::path file =
        library.is_relative() ? impl_->state.options.pluginsFolder / library : library;
    std::optional<PluginProperties> properties = ReadPluginProperties(file.string(), why);
    if (!properties) {
        return false;
    }
    std::unique_ptr<PluginLibrary> opened = PluginLibrary::Open(file.string(), properties->entryPoint, why);
    if (!opened) {
        return false;
    }
    impl_->libraryFile = file;
    // The name must be copied before the next statement moves the properties away.
    impl_->state.plugin.propertyName = properties->name;
    impl_->properties = std::move(properties);
    impl_->library = std::move(opened);
    return true;
}

bool Host::Loaded() const
{
    return impl_->library != nullptr;
}

// Chooses the record type that the caller string calls for, so the size check in SendRecord
// passes. The record is local: apart from globals, what the plug-in writes into it is lost.
ASErr Host::Send(const char* caller, const char* selector)
{
    if (std::strcmp(caller, kCallerAINotify) == 0) {
        AINotifierMessage message{};
        return Send(caller, selector, message);
    }
    if (std::strcmp(caller, kCallerAIMenu) == 0) {
        AIMenuMessage message{};
        return Send(caller, selector, message);
    }
    SPMessageData message{};
    return Send(caller, selector, message);
}

ASErr Host::Send(const char* caller, const char* selector, SPMessageData& message)
{
    return SendRecord(caller, selector, message, sizeof message);
}

// Passes the leading part d, whose address is also that of the whole record, together with the
// size of the whole.
ASErr Host::Send(const char* caller, const char* selector, AINotifierMessage& message)
{
    return SendRecord(caller, selector, message.d, sizeof message);
}

ASErr Host::Send(const char* caller, const char* selector, AIMenuMessage& message)
{
    return SendRecord(caller, selector, message.d, sizeof message);
}

// Every message passes through here. The four common fields are filled in by the host, overwriting
// what the sender put there.
ASErr Host::SendRecord(const char* caller, const char* selector, SPMessageData& message, std::size_t size)
{
    if (!impl_->library) {
        return kCantHappenErr; // no plug-in code in memory to send to
    }
    // A plug-in casts the message by its caller string, so a plain SPMessageData sent as a
    // notifier message would be read past its end.
    if (size < RecordSize(caller)) {
        return kBadParameterErr;
    }
    message.SPCheck = kSPValidSPMessageData;
    message.self = impl_->state.plugin.ref;
    message.globals = impl_->globals;
    message.basic = &gBasicSuite;
    // Suite entries find their host through ActiveHost(), so this one must be active for as long
    // as the plug-in runs.
    ActiveHostScope active(impl_->state);
    CallClock& clock = impl_->state.calls.clock;
    clock.Enter(CallClock::Side::Plugin);
    ASErr result = impl_->library->Entry()(const_cast<char*>(caller), const_cast<char*>(selector), &message);
    clock.Leave();
    // The plug-in may have set or replaced its globals; the next message must carry the new
    // pointer.
    impl_->globals = message.globals;
    return result;
}

// Every matching notifier gets the message, even after one has failed. The first error wins:
// results 0, 5, 7 return 5, and no match returns kNoErr.
ASErr Host::Notify(const char* type, void* notifyData)
{
    // Taken first: a notifier may add registrations while it runs.
    std::vector<std::pair<AINotifierHandle, const NotifierRecord*>> registered;
    impl_->state.notifiers.ForEach([&](AINotifierHandle handle, const NotifierRecord& notifier) {
        if (notifier.type == type) {
            registered.emplace_back(handle, &notifier);
        }
    });
    ASErr first = kNoErr;
    for (const auto& [handle, notifier] : registered) {
        AINotifierMessage message{};
        message.notifier = handle;
        message.type = notifier->type.c_str();
        message.notifyData = notifyData;
        ASErr result = Send(kCallerAINotify, kSelectorAINotify, message);
        if (first == kNoErr) {
            first = result;
        }
    }
    return first;
}

// Takes the first item with this key; an unknown key is refused without sending anything.
ASErr Host::SelectMenuItem(const std::string& key)
{
    AIMenuItemHandle found = nullptr;
    impl_->state.menus.items.ForEach([&](AIMenuItemHandle handle, const MenuItemRecord& item) {
        if (found == nullptr && item.key == key) {
            found = handle;
        }
    });
    if (found == nullptr) {
        return kBadParameterErr;
    }
    AIMenuMessage message{};
    message.menuItem = found;
    return Send(kCallerAIMenu, kSelectorAIGoMenuItem, message);
}

ASErr Host::Startup()
{
    ASErr result = Send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
    if (result != kNoErr) {
        return result;
    }
    // Notify collects the registrations only now, so notifiers added during the startup message
    // are included.
    return Notify(kAIApplicationStartedNotifier);
}

// The shutdown message goes out even if a notifier failed, but the notifier's error is the one
// returned.
ASErr Host::Shutdown()
{
    ASErr notified = Notify(kAIApplicationShutdownNotifier);
    ASErr result = Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector);
    return notified != kNoErr ? notified : result;
}

// References are counted after the message, so those the plug-in gives up while handling it no
// longer keep the library open. An error result does not keep it open either.
ASErr Host::Unload()
{
    ASErr result = Send(kSPAccessCaller, kSPAccessUnloadSelector);
    // A plug-in that holds an access reference has locked its code in memory.
    if (HeldAccessRefs() == 0) {
        impl_->library.reset();
    }
    return result;
}

// If Unload left the library open, only the message is sent. The saved globals go out with it.
ASErr Host::Reload()
{
    if (!impl_->properties) {
        return kCantHappenErr; // never loaded
    }
    if (!impl_->library) {
        impl_->library =
            PluginLibrary::Open(impl_->libraryFile.string(), impl_->properties->entryPoint, nullptr);
        if (!impl_->library) {
            return kCantHappenErr;
        }
    }
    return Send(kSPAccessCaller, kSPAccessReloadSelector);
}

} // namespace sim

/*
 * Connects a panel controller to the host's CEP bridge, a library looked up at run time in the
 * application folder. The constructor tries to load it, and each later operation tests the entry
 * point it needs, so a controller without a bridge still works as an object that does nothing.
 * Successful registrations are recorded in a list that removal shortens and the destructor
 * finishes off. Incoming window events update the panel's shown flag and menu mark, and outgoing
 * events are rendered to text and dispatched.
 */
#include "panels/HtmlUIController.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "AIUnicodeString.h"
#include "base/PluginCommands.h"
#include "base/ScopedFilePath.h"
#include "base/Suites.h"

namespace {

constexpr char kBridgeLibraryName[] = "PlugPlugOwl.dll";
constexpr std::int32_t kEventScope = 1;

// Stores the lookup's result even when it is null, so a missing entry point reads as absent in the
// later null tests.
template <typename EntryPoint> bool Resolve(HMODULE library, const char* name, EntryPoint& entry)
{
    entry = reinterpret_cast<EntryPoint>(GetProcAddress(library, name));
    return entry != nullptr;
}

} // namespace

HtmlUIController::HtmlUIController(const char* panelExtensionId) : extensionId(panelExtensionId)
{
    // A host string or path that cannot be made means no bridge, as a missing file does.
    try {
        // The returned code is dropped on purpose: the entry points left null already tell the
        // other methods what is missing.
        LoadPlugPlugFunctions();
    } catch (const ai::Error&) {
    }
}

HtmlUIController::~HtmlUIController()
{
    // Registrations exist only where the remove entry point was resolved (AddListeners).
    for (const EventListener& entry : registered) {
        // The context must be the same HtmlUIController pointer that AddListeners passed, since
        // the pair and its context together name the registration. The library member is released
        // after this body has run, so the entry point is still loaded here.
        removeEventListener(entry.type, entry.listener, static_cast<HtmlUIController*>(this));
    }
}

bool HtmlUIController::PluginIsRunning() noexcept
{
    return GlobalPluginInstance.load() != nullptr;
}

ASErr HtmlUIController::LoadPlugPlugFunctions()
{
    const ai::UnicodeString libraryName = ai::UnicodeString::FromPlatform(kBridgeLibraryName);
    ScopedFilePath path;
    const AIErr found = sAIFolders->FindFolder(kAIApplicationFolderType, false, path.out());
    if (found != kNoErr) {
        return found;
    }
    ai::check_ai_error(sAIFilePath->AddComponent(path.get(), libraryName.get()));
    AIBoolean exists = false;
    if (sAIFilePath->Exists(path.get(), &exists) != kNoErr || !exists) {
        return kCantHappenErr;
    }

    AIUnicodeStringHandle fullText = nullptr;
    const AIErr full = sAIFilePath->GetFullPath(path.get(), false, &fullText);
    // The handle is adopted before the result is checked, so that a throw from the check does not
    // leave it without an owner.
    const ai::UnicodeString fullPath = ai::UnicodeString::Adopt(fullText);
    ai::check_ai_error(full);
    const std::u16string file = fullPath.as_UTF16();
    library.reset(LoadLibraryW(file.c_str()));
    if (!library) {
        return kCantHappenErr;
    }

    // Each entry point is kept as soon as it is found; the first missing one ends the lookup.
    HMODULE handle = library.get();
    // The order matters to later tests: the lookup stops at the first failure, so the add entry
    // point can be present while the remove one is still null. AddListeners therefore tests both.
    if (!Resolve(handle, "PlugPlugLoadExtension", loadExtension) ||
        !Resolve(handle, "PlugPlugUnloadExtension", unloadExtension) ||
        !Resolve(handle, "PlugPlugAddEventListener", addEventListener) ||
        !Resolve(handle, "PlugPlugRemoveEventListener", removeEventListener) ||
        !Resolve(handle, "PlugPlugDispatchEvent", dispatchEvent)) {
        return kCantHappenErr;
    }
    return kNoErr;
}

ai_int32 HtmlUIController::LoadPanelExtension()
{
    return loadExtension != nullptr ? loadExtension(extensionId) : kNoErr;
}

ai_int32 HtmlUIController::UnloadPanelExtension()
{
    return unloadExtension != nullptr ? unloadExtension(extensionId) : kNoErr;
}

ai_int32 HtmlUIController::AddListeners(std::span<const EventListener> listeners)
{
    // Listener casts the context back from void* to HtmlUIController* before going down to the
    // derived controller, so exactly this base pointer has to be handed over.
    void* context = static_cast<HtmlUIController*>(this);
    for (const EventListener& entry : listeners) {
        // A registration that could not be ended would outlive this controller.
        if (addEventListener == nullptr || removeEventListener == nullptr) {
            return 1;
        }
        const ai_int32 result = addEventListener(entry.type, entry.listener, context);
        // Pairs added before the failure stay registered and recorded; RemoveListeners or the
        // destructor ends them.
        if (result != kNoErr) {
            return result;
        }
        registered.push_back(entry);
    }
    return kNoErr;
}

ai_int32 HtmlUIController::RemoveListeners(std::span<const EventListener> listeners)
{
    void* context = static_cast<HtmlUIController*>(this);
    for (const EventListener& entry : listeners) {
        // The refused pair and those after it stay in the registered list, so the destructor tries
        // them again.
        if (removeEventListener == nullptr ||
            removeEventListener(entry.type, entry.listener, context) != kNoErr) {
            break;
        }
        // Types are compared by their text and not by address, so an equal pair from another array
        // matches too. One record goes per removal: a pair registered twice keeps its second
        // record.
        auto held = std::find_if(registered.begin(), registered.end(), [&entry](const EventListener& other) {
            return std::string_view(other.type) == entry.type && other.listener == entry.listener;
        });
        if (held != registered.end()) {
            registered.erase(held);
        }
    }
    return kNoErr;
}

void HtmlUIController::FollowOwnWindow(const CsxsEvent& event, bool& shown,
                                       ASErr (PluginCommands::*check)(bool)) const
{
    if (event.extensionId == nullptr || event.data == nullptr ||
        std::strcmp(event.extensionId, extensionId) != 0) {
        return;
    }
    bool visible = false;
    if (std::strcmp(event.data, "true") == 0) {
        visible = true;
    } else if (std::strcmp(event.data, "false") != 0) {
        return;
    }
    // The flag is set before the plug-in object is looked up, so it follows the window even when
    // there is no menu to mark.
    shown = visible;
    // The check mark needs the host's suites.
    if (PluginCommands* plugin = GlobalPluginInstance.load(); plugin != nullptr) {
        (plugin->*check)(visible);
    }
}

void HtmlUIController::SendEvent(const char* type, const char* appId, const PayloadElement& payload) const
{
    if (dispatchEvent == nullptr) {
        return;
    }
    const std::string text = payload.ToTaggedText();
    // The event borrows the text's buffer, so the string must be a named local that outlives the
    // dispatch and not a temporary.
    const CsxsEvent event{type, kEventScope, appId, nullptr, text.c_str()};
    dispatchEvent(&event);
}

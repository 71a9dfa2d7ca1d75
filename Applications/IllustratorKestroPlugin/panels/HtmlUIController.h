// The common base of the three panel controllers: this controller's own handle of the host's CEP
// bridge library, the bridge's five entry points and the panel's extension id. It opens and closes
// the panel, registers listeners with itself as their context and sends events. Every operation
// runs on the host's main thread, except the sending of an event, which the Live Link panel also
// does from the Live Link worker.
#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "AITypes.h"
#include "PlugPlug.h"
#include "base/PluginCommands.h"
#include "libloaderapi.h"
#include "panels/PayloadElement.h"

// The reverse-domain vendor prefix of the three panels' extension ids, as their manifests name them.
#define KESTRO_EXTENSION_ID(suffix) "com.brundsoftware.illustratorkestroui." suffix

class HtmlUIController {
public:
    virtual ~HtmlUIController();

    HtmlUIController(const HtmlUIController&) = delete;
    HtmlUIController& operator=(const HtmlUIController&) = delete;

    // Open and close the panel; 0 without doing anything when the entry point is missing.
    virtual ai_int32 LoadPanelExtension();
    virtual ai_int32 UnloadPanelExtension();
    // The controller's (event type, listener) pairs, in its order, with itself as the context.
    virtual ai_int32 AddEventListeners() = 0;
    virtual ai_int32 RemoveEventListeners() = 0;
    virtual ai_int32 ReservedOperation() = 0;
    // The data text of an incoming event.
    virtual void ParsePayload(const char* data) = 0;

    // Loads the bridge from the host application's folder into this controller. "CANT" when the file
    // is missing, will not load or lacks an entry point; a failing folder lookup returns the host's
    // code; the host string wrapper's ai::Error passes out.
    ASErr LoadPlugPlugFunctions();

    const char* ExtensionId() const noexcept { return extensionId; }

protected:
    // Loads the bridge; a controller comes into being with or without one.
    explicit HtmlUIController(const char* panelExtensionId);

    struct EventListener {
        const char* type;
        CsxsEventListenerFn listener;
    };

    // Adds the pairs in order: 1 when the bridge cannot take listeners (or could not take them back
    // again), else the first non-zero result of an addition, else 0.
    ai_int32 AddListeners(std::span<const EventListener> listeners);
    // Removes the pairs in order, stopping at the first that the bridge does not remove. Always 0.
    ai_int32 RemoveListeners(std::span<const EventListener> listeners);

    // Renders the payload and dispatches it with scope 1, the appId and no extension id; dropped
    // without a report when the bridge has no dispatch. The text lives until the call returns.
    // [thread-safe] as far as the bridge's dispatch is.
    void SendEvent(const char* type, const char* appId, const PayloadElement& payload) const;

    // Follows a window-visibility event of this controller's own panel: `shown` becomes true for
    // data "true" and false for "false", then the plug-in object, when there is one, sets the panel's
    // menu check mark with `check`. Another panel's window (both panel controllers hear every
    // panel's), any other data, or a missing extension id or data changes nothing.
    void FollowOwnWindow(const CsxsEvent& event, bool& shown, ASErr (PluginCommands::*check)(bool)) const;

    // Whether a listener acts only while the plug-in object is published. While it is not
    // (unloaded, a reload without suites, shut down) the host suites are gone.
    enum class Acts { WhilePluginRuns, Always };

    // The one shape of every bridge listener. It does nothing for a null event or context, nor,
    // unless it acts always, while the plug-in is not running. Otherwise it runs each step on the
    // controller it was registered with, in order. A step is a member taking the event, the event's
    // data (skipped when the data is null) or nothing; each runs behind its own barrier, so no
    // exception passes into the bridge and one that throws does not keep the next from running.
    template <Acts acts, auto step, auto... moreSteps>
    static void Listener(const CsxsEvent* event, void* context) noexcept
    {
        if (event == nullptr || context == nullptr || (acts == Acts::WhilePluginRuns && !PluginIsRunning())) {
            return;
        }
        using Controller = typename StepOwner<decltype(step)>::type;
        auto& controller = *static_cast<Controller*>(static_cast<HtmlUIController*>(context));
        RunStep(controller, step, *event);
        (RunStep(controller, moreSteps, *event), ...);
    }

private:
    template <typename Step> struct StepOwner;
    template <typename Controller, typename Function> struct StepOwner<Function Controller::*> {
        using type = Controller;
    };

    template <typename Controller, typename Step>
    static void RunStep(Controller& controller, Step step, const CsxsEvent& event) noexcept
    {
        try {
            if constexpr (std::is_invocable_v<Step, Controller&, const CsxsEvent&>) {
                (controller.*step)(event);
            } else if constexpr (std::is_invocable_v<Step, Controller&, const char*>) {
                if (event.data != nullptr) {
                    (controller.*step)(event.data);
                }
            } else {
                (controller.*step)();
            }
        } catch (...) {
            // The panel keeps what it shows.
        }
    }

    // [thread-safe]
    static bool PluginIsRunning() noexcept;

    struct LibraryRelease {
        void operator()(HMODULE module) const noexcept { FreeLibrary(module); }
    };

    // Set by the constructor and left alone until the destructor, so they need no lock. [main-thread];
    // dispatchEvent is also read on the Live Link worker, which sends the Live Link panel's state.
    std::unique_ptr<HINSTANCE__, LibraryRelease> library;
    PlugPlugLoadExtensionFn loadExtension = nullptr;
    PlugPlugUnloadExtensionFn unloadExtension = nullptr;
    PlugPlugAddEventListenerFn addEventListener = nullptr;
    PlugPlugRemoveEventListenerFn removeEventListener = nullptr;
    PlugPlugDispatchEventFn dispatchEvent = nullptr;
    const char* extensionId;
    // Registrations still in place. The destructor ends them before the library goes, so the bridge
    // never calls a listener with a deleted controller as its context. [main-thread]
    std::vector<EventListener> registered;
};

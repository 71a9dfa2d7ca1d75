// PluginCommands: what the code below the plug-in shell may ask of the plug-in object. The panel
// listeners reach it through GlobalPluginInstance, never through the object's own header, and do
// nothing while there is none. The Live Link's panel operations join it with the Live Link:
// OpenFromKestro and UpdateKestroFromCurrentDocument [main-thread], and RefreshLiveLinkPanel, which
// the Live Link worker calls [worker-thread].
#pragma once

#include <atomic>

#include "AITypes.h"

class PluginCommands {
public:
    // Check or clear the menu item of a panel, inside a pushed application context, as the panels
    // call them from outside a host message. The first failing host call's code; the panels ignore
    // it. [main-thread]
    virtual ASErr SetStructuralDesignMenuChecked(bool on) = 0;
    virtual ASErr SetLiveLinkMenuChecked(bool on) = 0;
    // The Live Link panel's Update and Open buttons, inside a pushed application context: Update
    // saves the current document and places it back into the CAD drawing, Open brings the CAD's
    // active layer in. Each shows its own outcome; a host string that cannot be made for an alert
    // or a path throws ai::Error. [main-thread]
    virtual void UpdateKestroFromCurrentDocument() = 0;
    virtual void OpenFromKestro() = 0;
    // Sends the Live Link panel the link's state, once the Live Link and its panel exist. The worker
    // calls it after each idle poll, with the Live Link's mutex released; it must not throw.
    // [worker-thread]
    virtual void RefreshLiveLinkPanel() noexcept = 0;

protected:
    // Nobody deletes the plug-in object through this interface.
    ~PluginCommands() = default;
};

// The plug-in object, null while there is none: set by start-up and reload, cleared by shut-down,
// unload and the object's destructor. Written on the main thread only; read there by the panel
// listeners and on the Live Link worker thread, hence atomic. [thread-safe]
extern std::atomic<PluginCommands*> GlobalPluginInstance;

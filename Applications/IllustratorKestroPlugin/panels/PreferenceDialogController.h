// Drives the Preferences dialog: sends it its labels and the current settings when it has loaded,
// stores and saves the settings its OK button sends back, and answers its Choose button with the
// host's folder dialog. [main-thread]
#pragma once

#include "panels/HtmlUIController.h"

class PluginPreferences;

class PreferenceDialogController : public HtmlUIController {
public:
    static constexpr char kExtensionId[] = KESTRO_EXTENSION_ID("preferences");

    // preferences: the plug-in's record, not owned; may be null.
    explicit PreferenceDialogController(PluginPreferences* preferences);

    ai_int32 AddEventListeners() override;
    ai_int32 RemoveEventListeners() override;
    ai_int32 ReservedOperation() override { return kNoErr; }
    // Stores the OK payload's seven settings and saves all settings to the host's store.
    void ParsePayload(const char* data) override;

    // Sends the dialog its labels and the current values.
    void UpdatePreferences();
    // Shows the host's folder dialog and sends a chosen folder to the dialog; a cancel sends nothing.
    void ChooseWorkingDirectory();

    // Bridge listeners; the context is the controller. They act only while the plug-in is running.
    static constexpr CsxsEventListenerFn OnPreferencesOkClick =
        &Listener<Acts::WhilePluginRuns, &PreferenceDialogController::ParsePayload>;
    static constexpr CsxsEventListenerFn OnPreferencesReady =
        &Listener<Acts::WhilePluginRuns, &PreferenceDialogController::UpdatePreferences>;
    static constexpr CsxsEventListenerFn OnWorkingDirChooseClick =
        &Listener<Acts::WhilePluginRuns, &PreferenceDialogController::ChooseWorkingDirectory>;

private:
    // In registration order.
    static const EventListener kListeners[3];

    PluginPreferences* preferences;
};

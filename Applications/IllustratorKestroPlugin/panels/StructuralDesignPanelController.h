// Drives the Structural Design panel: sends it the current document's design particulars (or its
// no-data state) as one payload, and keeps its shown flag and the menu check mark in step with the
// panel's window. [main-thread]
#pragma once

#include "panels/HtmlUIController.h"

class DesignInfo;

class StructuralDesignPanelController : public HtmlUIController {
public:
    static constexpr char kExtensionId[] = KESTRO_EXTENSION_ID("structuraldesign");

    StructuralDesignPanelController();

    ai_int32 AddEventListeners() override;
    ai_int32 RemoveEventListeners() override;
    ai_int32 ReservedOperation() override { return kNoErr; }
    void ParsePayload(const char*) override {}

    // Sends the labels and designInfo's values, or empty values and the no-data flag without a
    // record. A width or height the converter cannot read is shown as the record holds it.
    void UpdateStructuralDesign();
    // Sets the shown flag and the menu check mark from a visibility event of this panel's own
    // window; the events of other panels, and data other than "true" and "false", change nothing.
    void FollowWindowVisibility(const CsxsEvent& event);

    // Bridge listeners; the context is the controller. While the plug-in is not running the ready
    // event does nothing and a visibility event only moves the shown flag.
    static constexpr CsxsEventListenerFn OnStructuralDesignReady =
        &Listener<Acts::WhilePluginRuns, &StructuralDesignPanelController::UpdateStructuralDesign,
                  &StructuralDesignPanelController::FollowWindowVisibility>;
    static constexpr CsxsEventListenerFn OnWindowVisibilityChanged =
        &Listener<Acts::Always, &StructuralDesignPanelController::FollowWindowVisibility>;

    // The menu item flips it; the panel's visibility events set it.
    bool shown = false;
    // The current document's record, owned by the plug-in's map; null without one.
    DesignInfo* designInfo = nullptr;

private:
    // In registration order.
    static const EventListener kListeners[2];
};

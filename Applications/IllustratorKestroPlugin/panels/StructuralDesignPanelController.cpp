/*
 * Renders the current design record, or its absence, as one tagged payload for the panel. Setting
 * designInfo sends nothing by itself, so whoever changes it has to call UpdateStructuralDesign
 * afterwards. The ready event runs the same method and so gives a newly loaded panel the whole
 * state again. Visibility events take a separate path, which concerns the shown flag and the menu
 * check mark and leaves the record alone.
 */
#include "panels/StructuralDesignPanelController.h"

#include <array>
#include <exception>
#include <string>

#include "base/PluginCommands.h"
#include "cadpdf/DesignInfo.h"
#include "panels/DictionaryLabels.h"
#include "strings/DictionaryString.h"

namespace {

constexpr char kReady[] = "com.adobe.csxs.events.illustratorkestroui.StructuralDesignReady";
constexpr char kWindowVisibilityChanged[] = "com.adobe.csxs.events.WindowVisibilityChanged";
constexpr char kUpdateStructuralDesign[] = "com.adobe.csxs.events.illustratorkestroui.UpdateStructuralDesign";

constexpr std::array<DictionaryLabel, 9> kLabels{{
    {"documentInfo", DictionaryString::DocumentInfo},
    {"designExtents", DictionaryString::DesignExtents},
    {"projectNameLabel", DictionaryString::ProjectName},
    {"layerNameLabel", DictionaryString::LayerName},
    {"faceLabel", DictionaryString::Face},
    {"widthLabel", DictionaryString::Width},
    {"heightLabel", DictionaryString::Height},
    {"windowTitle", DictionaryString::StructuralDesign},
    {"noData", DictionaryString::NoDataToDisplay},
}};

// A length the converter cannot read (an empty property, a text without a number) or the host cannot
// format still tells the user something: the text as the metadata holds it.
template <typename Display> std::string DisplayOrAsHeld(Display display, const std::string& held)
{
    // The getter is passed in as a callable so that it runs inside this try; passing its result
    // would let the exception escape before the function was entered. If the width getter throws
    // while designWidth holds "wide", the panel gets "wide". Exceptions not derived from
    // std::exception still pass through.
    try {
        return display();
    } catch (const std::exception&) {
        return held;
    }
}

} // namespace

const HtmlUIController::EventListener StructuralDesignPanelController::kListeners[2] = {
    {kReady, OnStructuralDesignReady},
    {kWindowVisibilityChanged, OnWindowVisibilityChanged},
};

StructuralDesignPanelController::StructuralDesignPanelController() : HtmlUIController(kExtensionId) {}

ai_int32 StructuralDesignPanelController::AddEventListeners()
{
    return AddListeners(kListeners);
}

ai_int32 StructuralDesignPanelController::RemoveEventListeners()
{
    return RemoveListeners(kListeners);
}

void StructuralDesignPanelController::UpdateStructuralDesign()
{
    PayloadElement payload;
    AppendDictionaryLabels(kLabels, payload.content);
    if (designInfo != nullptr) {
        // The reference gives the lambdas below something to capture; they run before each append,
        // so it does not outlive its use.
        DesignInfo& record = *designInfo;
        AppendTaggedValue("projectNameValue", record.projectName, payload.content);
        AppendTaggedValue("layerNameValue", record.layerName, payload.content);
        // This call has no fallback: an exception from it would leave the method before SendEvent,
        // and the panel would keep what it shows.
        AppendTaggedValue("faceValue", record.GetVisibleFaceName(), payload.content);
        AppendTaggedValue("widthValue",
                          DisplayOrAsHeld([&record] { return record.GetDisplayWidth(); }, record.designWidth),
                          payload.content);
        AppendTaggedValue(
            "heightValue",
            DisplayOrAsHeld([&record] { return record.GetDisplayHeight(); }, record.designHeight),
            payload.content);
        AppendTaggedBool("noDataBool", false, payload.content);
    } else {
        // The five values are sent empty instead of being left out, so both branches send the same
        // keys and noDataBool tells a missing record from one whose texts are empty.
        for (const char* key :
             {"projectNameValue", "layerNameValue", "faceValue", "widthValue", "heightValue"}) {
            AppendTaggedValue(key, "", payload.content);
        }
        AppendTaggedBool("noDataBool", true, payload.content);
    }
    SendEvent(kUpdateStructuralDesign, "UpdateStructuralDesign", payload);
}

void StructuralDesignPanelController::FollowWindowVisibility(const CsxsEvent& event)
{
    FollowOwnWindow(event, shown, &PluginCommands::SetStructuralDesignMenuChecked);
}

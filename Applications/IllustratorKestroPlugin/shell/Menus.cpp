// The plug-in's menus: under "Tool Palettes", the maker's submenu (shared with the maker's other
// plug-ins), holding the product submenu with Preferences, Structural Design, Live Link and About.
#include <cstring>
#include <string>

#include "AIUnicodeString.h"
#include "base/ResultSteps.h"
#include "base/Suites.h"
#include "panels/LiveLinkPanelController.h"
#include "panels/PreferenceDialogController.h"
#include "panels/StructuralDesignPanelController.h"
#include "shell/IllustratorKestroPlugin.h"
#include "shell/PluginVersion.h"
#include "shell/SDKAboutPluginsHelper.h"
#include "strings/DictionaryString.h"
#include "strings/StringDictionary.h"

namespace {

constexpr char kToolPalettesGroup[] = "Tool Palettes";

const std::string& Text(ai_int32 number)
{
    return StringDictionary::Instance().GetString(number);
}

// The host calls of AddMenus stop at the first failure; the strings for the calls after it are
// still made, so a string the host cannot make raises whatever happened before.
class MenuBuilder {
public:
    explicit MenuBuilder(SPPluginRef plugin) : plugin_(plugin) {}

    ASErr result() const { return calls_.Result(); }

    bool GroupExists(const std::string& wanted)
    {
        ai_int32 count = 0;
        if (!calls_([&] { return sAIMenu->CountMenuGroups(&count); })) {
            return false;
        }
        for (ai_int32 index = 0; index < count; ++index) {
            AIMenuGroup group = nullptr;
            if (!calls_([&] { return sAIMenu->GetNthMenuGroup(index, &group); })) {
                return false;
            }
            // A group whose name cannot be had counts as the empty name.
            const char* groupName = nullptr;
            if (sAIMenu->GetMenuGroupName(group, &groupName) != kNoErr || groupName == nullptr) {
                groupName = "";
            }
            if (wanted == groupName) {
                return true;
            }
        }
        return false;
    }

    AIMenuItemHandle AddItem(const std::string& key, const char* group, const ai::UnicodeString& text)
    {
        AIMenuItemHandle item = nullptr;
        const AIPlatformAddMenuItemData data{group, text.get()};
        calls_([&] { return sAIMenu->AddMenuItem(plugin_, key.c_str(), &data, 0, &item); });
        return item;
    }

    // An item named after the group, turned into that group, inside `parent`.
    void AddSubmenu(const std::string& groupName, const char* parent)
    {
        const ai::UnicodeString text = ai::UnicodeString::FromPlatform(groupName);
        const AIMenuItemHandle item = AddItem(groupName, parent, text);
        AIMenuGroup group = nullptr;
        calls_([&] { return sAIMenu->AddMenuGroupAsSubMenu(groupName.c_str(), 0, item, &group); });
    }

private:
    SPPluginRef plugin_;
    ResultSteps calls_;
};

} // namespace

ASErr IllustratorKestroPlugin::AddMenus()
{
    MenuBuilder menus(pluginRef);
    const std::string& maker = Text(DictionaryString::BrundSoftware);
    const std::string& product = Text(DictionaryString::KestroCAD);

    if (!menus.GroupExists(maker)) {
        menus.AddSubmenu(maker, kToolPalettesGroup);
    }
    menus.AddSubmenu(product, maker.c_str());

    const struct {
        const char* key;
        ai_int32 text;
        AIMenuItemHandle* handle;
    } items[] = {
        {"IllustratorKestroPreferencesObject", DictionaryString::Preferences, &preferencesMenuItem},
        {"IllustratorKestroStructuralDesignObject", DictionaryString::StructuralDesign,
         &structuralDesignMenuItem},
        {"IllustratorKestroLiveLinkObject", DictionaryString::LiveLink, &liveLinkMenuItem},
        {"IllustratorKestroAboutObject", DictionaryString::About, &aboutMenuItem},
    };
    for (const auto& item : items) {
        const ai::UnicodeString text = ai::UnicodeString::FromUTF8(Text(item.text));
        *item.handle = menus.AddItem(item.key, product.c_str(), text);
    }
    return menus.result();
}

ASErr IllustratorKestroPlugin::OnMenuGo(AIMenuMessage* message)
{
    const AIMenuItemHandle item = message->menuItem;
    if (item == aboutMenuItem) {
        SDKAboutPluginsHelper about;
        std::string description = Text(DictionaryString::AboutIllustratorKestroPluginAlert);
        ReplaceVersionPlaceholder(description);
        about.PopAboutBox(&message->d, Text(DictionaryString::AboutIllustratorKestroPlugin).c_str(),
                          description.c_str());
        return kNoErr;
    }
    if (item == preferencesMenuItem) {
        return preferenceDialog ? preferenceDialog->LoadPanelExtension() : kNoErr;
    }
    if (item == structuralDesignMenuItem && structuralDesignPanel) {
        return TogglePanel(*structuralDesignPanel, item);
    }
    if (item == liveLinkMenuItem && liveLinkPanel) {
        return TogglePanel(*liveLinkPanel.get(), item);
    }
    return kNoErr;
}

template <typename Panel> ASErr IllustratorKestroPlugin::TogglePanel(Panel& panel, AIMenuItemHandle item)
{
    panel.shown = !panel.shown;
    const ai_int32 result = panel.shown ? panel.LoadPanelExtension() : panel.UnloadPanelExtension();
    if (result != kNoErr) {
        // The panel did not follow: the flag goes back, so it and the check mark still tell the truth.
        panel.shown = !panel.shown;
        return kCantHappenErr;
    }
    return sAIMenu->CheckItem(item, panel.shown);
}

// AI Menu: items added to the host's groups, items turned into submenu groups, check marks.
#include "SuiteCall.h"
#include "suites/SuiteTables.h"
#include "text/Utf8.h"

namespace sim {

namespace {

// The title arrives as a host string handle in data->itemText and is stored as UTF-8 together with
// the key, the group name and the plug-in's name. The unnamed integer argument is ignored. Once
// menuItem is known to be non-null it is cleared, so a later failure leaves the caller a null
// handle.
AIErr AddMenuItem(HostState& host, SPPluginRef self, const char* key, const AIPlatformAddMenuItemData* data,
                  ai_int32, AIMenuItemHandle* menuItem)
{
    if (menuItem == nullptr) {
        return kBadParameterErr;
    }
    *menuItem = nullptr;
    if (!host.IsPlugin(self) || key == nullptr || data == nullptr || data->groupName == nullptr) {
        return kBadParameterErr;
    }
    // Title and group are both looked up before anything is added, so a bad title or an unknown
    // group leaves the menu unchanged.
    const HostString* text = host.strings.Find(data->itemText);
    if (text == nullptr || host.menus.FindGroup(data->groupName) == nullptr) {
        return kBadParameterErr;
    }
    *menuItem =
        host.menus.AddItem({key, data->groupName, EncodeUtf8(text->text), false, {}, host.plugin.Name()});
    return kNoErr;
}

AIErr CheckItem(HostState& host, AIMenuItemHandle menuItem, AIBoolean checkIt)
{
    MenuItemRecord* item = host.menus.items.Find(menuItem);
    if (item == nullptr) {
        return kBadParameterErr;
    }
    // Any nonzero value checks the item, and the stored flag is a plain bool.
    item->checked = checkIt != 0;
    return kNoErr;
}

AIErr AddMenuGroupAsSubMenu(HostState& host, const char* name, ai_int32, AIMenuItemHandle menuItem,
                            AIMenuGroup* group)
{
    if (group == nullptr) {
        return kBadParameterErr;
    }
    *group = nullptr;
    MenuItemRecord* item = host.menus.items.Find(menuItem);
    // Group names are unique, and an item carries at most one submenu.
    if (name == nullptr || item == nullptr || !item->subGroup.empty() ||
        host.menus.FindGroup(name) != nullptr) {
        return kBadParameterErr;
    }
    // The link is by name: the item keeps the group's name, and the new group takes over the
    // item's owner. Both happen after all the checks, so a refused call changes neither the item
    // nor the groups.
    item->subGroup = name;
    *group = host.menus.AddGroup({name, item->owner});
    return kNoErr;
}

AIErr GetMenuGroupName(HostState& host, AIMenuGroup group, const char** name)
{
    // On failure *name keeps its old value, unlike the handle results of the other operations
    // here.
    const MenuGroupRecord* record = host.menus.groups.Find(group);
    if (record == nullptr || name == nullptr) {
        return kBadParameterErr;
    }
    *name = record->name.c_str(); // owned by the host's menu, valid while the group exists
    return kNoErr;
}

AIErr CountMenuGroups(HostState& host, ai_int32* count)
{
    if (count == nullptr) {
        return kBadParameterErr;
    }
    *count = host.menus.groups.Count();
    return kNoErr;
}

AIErr GetNthMenuGroup(HostState& host, ai_int32 n, AIMenuGroup* group)
{
    if (group == nullptr) {
        return kBadParameterErr;
    }
    *group = nullptr;
    ai_int32 index = 0;
    // The walk visits every group even after the match, counting from 0, so n = 2 selects the
    // third group visited. A negative n, or one not below CountMenuGroups, matches nothing, and
    // the null left in *group becomes the error.
    host.menus.groups.ForEach([&](AIMenuGroup handle, const MenuGroupRecord&) {
        if (index++ == n) {
            *group = handle;
        }
    });
    return *group == nullptr ? kBadParameterErr : kNoErr;
}

} // namespace

AIMenuSuite gMenuSuite = [] {
    AIMenuSuite suite{}; // reserved slots stay null
    suite.AddMenuItem = ResultCall<kAIMenuSuite, 0, &AddMenuItem>::Entry;
    suite.CheckItem = ResultCall<kAIMenuSuite, 16, &CheckItem>::Entry;
    suite.AddMenuGroupAsSubMenu = ResultCall<kAIMenuSuite, 19, &AddMenuGroupAsSubMenu>::Entry;
    suite.GetMenuGroupName = ResultCall<kAIMenuSuite, 20, &GetMenuGroupName>::Entry;
    suite.CountMenuGroups = ResultCall<kAIMenuSuite, 24, &CountMenuGroups>::Entry;
    suite.GetNthMenuGroup = ResultCall<kAIMenuSuite, 25, &GetNthMenuGroup>::Entry;
    return suite;
}();

} // namespace sim

// The host's menus: groups, and items that may carry a check mark or become a submenu group.
#pragma once

#include <string>

#include "AITypes.h"
#include "HandleTable.h"

namespace sim {

inline constexpr char kHostMenuOwner[] = "host";
inline constexpr char kForeignMenuOwner[] = "another plug-in";

struct MenuItemRecord {
    std::string key;
    std::string group;
    std::string text;
    bool checked = false;
    std::string subGroup;
    std::string owner;
};

struct MenuGroupRecord {
    std::string name;
    std::string owner;
};

class MenuModel {
public:
    // The host's own groups; plug-ins add their items and submenus to them.
    explicit MenuModel(HandleBook& book);

    // Null when there is no group of that name.
    AIMenuGroup FindGroup(const std::string& name) const;
    AIMenuItemHandle AddItem(MenuItemRecord item) { return items.Add(std::move(item)); }
    AIMenuGroup AddGroup(MenuGroupRecord group) { return groups.Add(std::move(group)); }

    HandleTable<AIMenuItemHandle, MenuItemRecord> items;
    HandleTable<AIMenuGroup, MenuGroupRecord> groups;
};

} // namespace sim

/*
 * Fills the menu group table with the host's own groups at construction and looks a group up by
 * comparing names.
 */
#include "model/MenuModel.h"

namespace sim {

MenuModel::MenuModel(HandleBook& book)
    : items(book, HandleKind::MenuItem), groups(book, HandleKind::MenuGroup)
{
    for (const char* name : {"Open Document", "Edit", "Tool Palettes", "Window Utilities", "Help Menu"}) {
        AddGroup({name, kHostMenuOwner});
    }
}

AIMenuGroup MenuModel::FindGroup(const std::string& name) const
{
    AIMenuGroup found = nullptr;
    groups.ForEach([&](AIMenuGroup handle, const MenuGroupRecord& group) {
        // The null test keeps the first match when two groups share a name.
        if (found == nullptr && group.name == name) {
            found = handle;
        }
    });
    return found;
}

} // namespace sim

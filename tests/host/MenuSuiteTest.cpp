// Menus: items in the host's groups, submenu groups, check marks, and groups of other plug-ins.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostTestSupport.h"

namespace {

using hosttest::HostString;

// Adds menu items and submenu groups through the menu suite and compares the result with the
// host's own record of them. An item needs an existing group, and a submenu group needs an item to
// hang from, so the tests first add an item, then turn it into a group, then fill that group. The
// host is declared before the suites because they are acquired from it.
class Menus : public ::testing::Test {
protected:
    AIErr Add(const char* key, const char* group, const std::string& text, AIMenuItemHandle* item)
    {
        // The host string is released when Add returns, so the menu can show the text later only
        // if the host copied it.
        HostString itemText(strings, text);
        AIPlatformAddMenuItemData data{group, itemText.get()};
        return menus->AddMenuItem(host.PluginRef(), key, &data, 0, item);
    }

    std::vector<std::string> GroupNamesThroughTheSuite()
    {
        ai_int32 count = 0;
        EXPECT_EQ(menus->CountMenuGroups(&count), kNoErr);
        std::vector<std::string> names;
        for (ai_int32 i = 0; i < count; ++i) {
            AIMenuGroup group = nullptr;
            const char* name = nullptr;
            EXPECT_EQ(menus->GetNthMenuGroup(i, &group), kNoErr);
            EXPECT_EQ(menus->GetMenuGroupName(group, &name), kNoErr);
            // Copies the name, so the list does not depend on the host's pointer.
            names.emplace_back(name);
        }
        return names;
    }

    sim::Host host;
    AIMenuSuite* menus = hosttest::Acquire<AIMenuSuite>(host, kAIMenuSuite, kAIMenuSuiteVersion);
    AIUnicodeStringSuite* strings =
        hosttest::Acquire<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
};

TEST_F(Menus, ItemsGoIntoExistingGroupsAndBecomeSubmenuGroups)
{
    AIMenuItemHandle maker = nullptr;
    ASSERT_EQ(Add("Brund Software", "Tool Palettes", "Brund Software", &maker), kNoErr);
    AIMenuGroup makerGroup = nullptr;
    // From here on "Brund Software" names a group, which the next Add relies on.
    ASSERT_EQ(menus->AddMenuGroupAsSubMenu("Brund Software", 0, maker, &makerGroup), kNoErr);
    AIMenuItemHandle about = nullptr;
    // The literal is split because a hex escape takes in every hex digit that follows, and the b
    // of "ber" is one.
    ASSERT_EQ(Add("AboutKey", "Brund Software",
                  "\xC3\x9C"
                  "ber",
                  &about),
              kNoErr);

    std::vector<std::string> groups = GroupNamesThroughTheSuite();
    EXPECT_EQ(groups, host.MenuGroups());
    EXPECT_NE(std::find(groups.begin(), groups.end(), "Tool Palettes"), groups.end());
    // A new group goes to the end of the list.
    EXPECT_EQ(groups.back(), "Brund Software");

    std::vector<sim::Host::MenuItem> items = host.MenuItems();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].group, "Tool Palettes");
    EXPECT_EQ(items[0].subGroup, "Brund Software");
    EXPECT_EQ(items[1].key, "AboutKey");
    EXPECT_EQ(items[1].text, "\xC3\x9C"
                             "ber");
    EXPECT_EQ(host.Live(sim::HostObject::UnicodeString), 0); // the host copies the item text
}

TEST_F(Menus, UnknownGroupOrSecondSubmenuIsRefused)
{
    AIMenuItemHandle item = nullptr;
    EXPECT_NE(Add("Key", "No Such Group", "Text", &item), kNoErr);
    // The refused call left the handle null.
    EXPECT_EQ(item, nullptr);
    ASSERT_EQ(Add("Key", "Tool Palettes", "Text", &item), kNoErr);
    AIMenuGroup group = nullptr;
    EXPECT_NE(menus->AddMenuGroupAsSubMenu("Tool Palettes", 0, item, &group), kNoErr); // name taken
    ASSERT_EQ(menus->AddMenuGroupAsSubMenu("Sub", 0, item, &group), kNoErr);
    // The name "Other" is free, but the item already carries the submenu "Sub".
    EXPECT_NE(menus->AddMenuGroupAsSubMenu("Other", 0, item, &group), kNoErr);
    ai_int32 count = 0;
    ASSERT_EQ(menus->CountMenuGroups(&count), kNoErr);
    // Valid indexes run from 0 to count - 1, so count itself is the first one refused.
    EXPECT_NE(menus->GetNthMenuGroup(count, &group), kNoErr);
}

TEST_F(Menus, CheckMarksFollowCheckItem)
{
    AIMenuItemHandle item = nullptr;
    ASSERT_EQ(Add("Live", "Tool Palettes", "Live Link", &item), kNoErr);
    ASSERT_EQ(menus->CheckItem(item, true), kNoErr);
    EXPECT_TRUE(host.MenuItems()[0].checked);
    ASSERT_EQ(menus->CheckItem(item, false), kNoErr);
    EXPECT_FALSE(host.MenuItems()[0].checked);
}

TEST_F(Menus, AForeignGroupIsVisibleThroughTheSuiteAndTakesItems)
{
    host.AddForeignMenuGroup("Tool Palettes", "Brund Software");
    std::vector<std::string> groups = GroupNamesThroughTheSuite();
    EXPECT_EQ(groups.back(), "Brund Software");
    AIMenuItemHandle item = nullptr;
    ASSERT_EQ(Add("Kestro CAD", "Brund Software", "Kestro CAD", &item), kNoErr);
    std::vector<sim::Host::MenuItem> items = host.MenuItems();
    // The foreign group brings an item of its own, which makes two with the one added here. Their
    // owners differ.
    ASSERT_EQ(items.size(), 2U);
    EXPECT_NE(items[0].owner, items[1].owner);
    EXPECT_THROW(host.AddForeignMenuGroup("No Such Group", "X"), std::invalid_argument);
}

} // namespace

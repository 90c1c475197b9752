// The popup menu model.
#include "graphics/IPopupMenu.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Joins the item texts with commas in menu order, so one string comparison checks both order and
// content. An empty menu gives "".
std::string Titles(const IPopupMenu& menu)
{
  std::string titles;
  for (int i = 0; i < menu.GetNItems(); ++i)
    titles += std::string(i ? "," : "") + menu.GetItemText(i);
  return titles;
}

// Appends a, b and c and hands back the same pointer, so a further AddItem can be chained onto the
// call.
IPopupMenu* ThreeItems(IPopupMenu* menu)
{
  menu->AddItem("a");
  menu->AddItem("b");
  menu->AddItem("c");
  return menu;
}

TEST(IPopupMenuTest, AddItemPlacesByClampedIndex)
{
  struct Case
  {
    int index;
    const char* titles;
  };
  // -1 means append, while other negatives clamp to the front: -5 lands at 0. An index past the
  // end appends, and 3 equals the item count, so it appends too.
  const Case cases[] = {
      {-1, "a,b,c,x"}, {99, "a,b,c,x"}, {-5, "x,a,b,c"},
      {0, "x,a,b,c"},  {1, "a,x,b,c"},  {3, "a,b,c,x"},
  };
  for (const Case& c : cases)
  {
    IPopupMenu menu;
    ThreeItems(&menu)->AddItem("x", c.index);
    EXPECT_EQ(Titles(menu), c.titles) << "index " << c.index;
  }
}

TEST(IPopupMenuTest, ItemsCopyTheirTitlesAndKeepFlagsAndSubmenus)
{
  // Two items share this submenu and it lives on the stack, so the menu must not delete it.
  // Declared first, it outlives the menu.
  IPopupMenu submenu;
  IPopupMenu menu;
  std::string title = "first";
  menu.AddItem(title.c_str(), -1, IPopupMenuItem::kDisabled | IPopupMenuItem::kIndented);
  // Changing the string after the call shows whether the item holds its own copy of the title.
  title = "changed";
  IPopupMenuItem* opener = menu.AddItem("more", &submenu);
  // Inserting at 0 moves "first" to 1 and "more" to 2, hence the indexes below. The pointer in
  // opener must still name the same item afterwards.
  menu.AddItem("inserted", 0, &submenu);
  menu.AddItem(new IPopupMenuItem("own"));

  EXPECT_EQ(Titles(menu), "inserted,first,more,own");
  EXPECT_EQ(menu.GetItem(2), opener);
  EXPECT_EQ(opener->GetSubmenu(), &submenu);
  EXPECT_EQ(opener->GetFlags(), IPopupMenuItem::kNoFlags);
  EXPECT_EQ(menu.GetItem(0)->GetSubmenu(), &submenu);
  EXPECT_FALSE(menu.GetItem(1)->GetEnabled());
  EXPECT_TRUE(menu.GetItem(1)->GetIndented());
  EXPECT_EQ(menu.GetItem(1)->GetSubmenu(), nullptr);
  EXPECT_TRUE(menu.GetItem(3)->GetEnabled());
}

TEST(IPopupMenuTest, SeparatorIsAnItemWithAnEmptyTitle)
{
  IPopupMenu menu;
  ThreeItems(&menu);
  IPopupMenuItem* separator = menu.AddSeparator(1);
  EXPECT_EQ(menu.GetNItems(), 4);
  EXPECT_EQ(menu.GetItem(1), separator);
  EXPECT_TRUE(separator->GetIsSeparator());
  EXPECT_STREQ(menu.GetItemText(1), "");
  // The items after it move up by one.
  EXPECT_STREQ(menu.GetItemText(2), "b");
}

TEST(IPopupMenuTest, OutOfRangeIndexesGiveNothing)
{
  IPopupMenu menu;
  ThreeItems(&menu);
  EXPECT_EQ(menu.GetItem(-1), nullptr);
  EXPECT_EQ(menu.GetItem(3), nullptr);
  EXPECT_FALSE(menu.IsItemChecked(3));
  EXPECT_FALSE(menu.IsItemChecked(-1));
  EXPECT_FALSE(menu.CheckItem(3, true));
}

TEST(IPopupMenuTest, CheckingItems)
{
  IPopupMenu menu;
  ThreeItems(&menu);
  EXPECT_TRUE(menu.CheckItem(0, true));
  EXPECT_TRUE(menu.CheckItem(2, true));
  // Items 0 and 2 were checked beforehand so that their clearing can be seen.
  menu.CheckItemAlone(1);
  EXPECT_FALSE(menu.IsItemChecked(0));
  EXPECT_TRUE(menu.IsItemChecked(1));
  EXPECT_FALSE(menu.IsItemChecked(2));
  EXPECT_TRUE(menu.CheckItem(1, false));
  EXPECT_FALSE(menu.IsItemChecked(1));

  // Checking keeps the other flags.
  menu.AddItem("d", -1, IPopupMenuItem::kDisabled);
  menu.GetItem(3)->SetChecked(true);
  EXPECT_EQ(menu.GetItem(3)->GetFlags(), IPopupMenuItem::kDisabled | IPopupMenuItem::kChecked);
}

TEST(IPopupMenuTest, FreshMenuAndPrefixOfZeroToThreeOnly)
{
  IPopupMenu menu;
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
  EXPECT_EQ(menu.GetPrefix(), 0);
  // Starting from 2 tells a refused value from a clamped one: clamping would turn 4 into 3 and -1
  // into 0, but the old 2 must stay.
  menu.SetPrefix(2);
  EXPECT_EQ(menu.GetPrefix(), 2);
  menu.SetPrefix(4);
  EXPECT_EQ(menu.GetPrefix(), 2);
  menu.SetPrefix(-1);
  EXPECT_EQ(menu.GetPrefix(), 2);
  menu.SetPrefix(0);
  EXPECT_EQ(menu.GetPrefix(), 0);
}

} // namespace

/*
 * Builds a list of menu entries and keeps their state as flag bits. The text overloads of AddItem
 * and AddSeparator create an item and end in the overload taking an item pointer, which puts it in
 * mItems. The menu owns what it is given, so an item must be allocated with new and added to one
 * menu only.
 */
#include "graphics/IPopupMenu.h"

#include <algorithm>

IPopupMenuItem::IPopupMenuItem(const char* text, int flags) : mSubmenu(nullptr), mFlags(flags)
{
  mText.Set(text);
}

IPopupMenuItem::IPopupMenuItem(const char* text, IPopupMenu* submenu)
    : mSubmenu(submenu), mFlags(kNoFlags)
{
  mText.Set(text);
}

void IPopupMenuItem::SetChecked(bool checked)
{
  if (checked)
    mFlags |= kChecked;
  else
    mFlags &= ~kChecked;
}

IPopupMenu::~IPopupMenu()
{
  // Submenus are not owned by their items, so they outlive this call.
  mItems.Empty(true);
}

IPopupMenuItem* IPopupMenu::AddItem(IPopupMenuItem* item, int index)
{
  // With 3 items, index 10 inserts at 3, the end, and index -5 inserts at 0.
  if (index == -1)
    mItems.Add(item);
  else
    mItems.Insert(std::clamp(index, 0, mItems.GetSize()), item);
  return item;
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, int index, int flags)
{
  return AddItem(new IPopupMenuItem(text, flags), index);
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, int index, IPopupMenu* submenu)
{
  return AddItem(new IPopupMenuItem(text, submenu), index);
}

IPopupMenuItem* IPopupMenu::AddItem(const char* text, IPopupMenu* submenu)
{
  return AddItem(text, -1, submenu);
}

IPopupMenuItem* IPopupMenu::AddSeparator(int index)
{
  return AddItem("", index, IPopupMenuItem::kSeparator);
}

IPopupMenuItem* IPopupMenu::GetItem(int index) const
{
  return index >= 0 && index < mItems.GetSize() ? mItems.Get(index) : nullptr;
}

const char* IPopupMenu::GetItemText(int index) const
{
  // There is no range check here as in GetItem: the index must lie in 0..GetNItems() - 1.
  return mItems.Get(index)->GetText();
}

int IPopupMenu::GetNItems() const
{
  return mItems.GetSize();
}

void IPopupMenu::SetPrefix(int prefix)
{
  // A value outside 0..3 is ignored and the previous prefix stays.
  if (prefix >= 0 && prefix <= 3) mPrefix = prefix;
}

bool IPopupMenu::CheckItem(int index, bool checked)
{
  IPopupMenuItem* item = GetItem(index);
  if (!item) return false;
  item->SetChecked(checked);
  return true;
}

void IPopupMenu::CheckItemAlone(int index)
{
  // An index that matches no item, such as -1, clears every check mark.
  for (int i = 0; i < mItems.GetSize(); ++i)
    mItems.Get(i)->SetChecked(i == index);
}

bool IPopupMenu::IsItemChecked(int index) const
{
  const IPopupMenuItem* item = GetItem(index);
  return item && item->GetChecked();
}

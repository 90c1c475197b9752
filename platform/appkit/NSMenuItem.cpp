/*
 * Stores a menu item's title, action and key equivalent, and owns its submenu. Whenever the
 * submenu changes or the item dies, the submenu's supermenu link is updated with it.
 */
#include "AppKit/NSMenuItem.h"

#include "AppKit/NSMenu.h"
#include "Foundation/NSString.h"

#include <algorithm>

NS_IMPLEMENT_CLASS(NSMenuItem, "NSMenuItem")

NSMenuItem::~NSMenuItem()
{
  if (mSubmenu) mSubmenu->mSupermenu = nullptr;
}

NSMenuItem* NSMenuItem::separatorItem()
{
  NSMenuItem* item = alloc()->initWithTitle(nullptr, nullptr, nullptr);
  item->mSeparator = true;
  item->mEnabled = false;
  return NSAutoreleased(item);
}

NSMenuItem* NSMenuItem::initWithTitle(NSString* title, SEL action, NSString* keyEquivalent)
{
  // Null strings become empty ones, which lets the menu's title search call methods on title()
  // without a null check.
  setTitle(title);
  mAction = action;
  mKeyEquivalent = NSRef<NSString>(
      keyEquivalent != nullptr ? keyEquivalent->copy() : NSString::alloc()->initWithUTF8String(""));
  return this;
}

void NSMenuItem::setTitle(NSString* title)
{
  mTitle =
      NSRef<NSString>(title != nullptr ? title->copy() : NSString::alloc()->initWithUTF8String(""));
}

void NSMenuItem::setSubmenu(NSMenu* submenu)
{
  // The old submenu is unlinked first, as it may live on elsewhere. If the item is in no menu yet,
  // the new link is null until addItem sets it.
  if (mSubmenu) mSubmenu->mSupermenu = nullptr;
  mSubmenu = NSRef<NSMenu>::retaining(submenu);
  if (submenu != nullptr) submenu->mSupermenu = mMenu;
}

void NSMenuItem::setIndentationLevel(NSInteger level)
{
  mIndentation = std::clamp<NSInteger>(level, 0, 15);
}

#pragma once
// Menus, and context menus popped up for a view.
//
// The stand-in has no one to pick from a menu: popUpContextMenu hands the menu to a chooser that
// a host or test installs (StandIn::SetMenuChooser) and that answers the item the user picks, or
// nil. The default chooser dismisses every menu, as the Escape key does. While it decides, the
// chooser may let time pass by running the run loop in NSEventTrackingRunLoopMode, as a real
// menu's tracking loop does.

#include "AppKit/NSMenuItem.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSGeometry.h"

#include <functional>
#include <string>
#include <vector>

class NSEvent;
class NSView;

class NS_EXPORT NSMenu : public NSObject
{
  NS_DECLARE_CLASS(NSMenu, NSObject)

  NSObject* init() override { return initWithTitle(nullptr); }
  NSMenu* initWithTitle(NSString* title);

  NSString* title() const { return mTitle.get(); }
  NSInteger numberOfItems() const { return static_cast<NSInteger>(mItems->count()); }
  // nil outside the items.
  NSMenuItem* itemAtIndex(NSInteger index) const;
  // -1 when the item is not in this menu.
  NSInteger indexOfItem(const NSMenuItem* item) const;
  NSMenuItem* itemWithTitle(NSString* title) const;
  NSArray<NSMenuItem>* itemArray() const { return mItems.get(); }

  // An item belongs to one menu at a time; adding one that is in a menu aborts, as Cocoa raises.
  void addItem(NSMenuItem* item);
  NSMenuItem* addItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent);
  void setSubmenu(NSMenu* submenu, NSMenuItem* item);
  NSMenu* supermenu() const { return mSupermenu; }

  // With automatic enabling (the default) an item is enabled when its target, or a responder
  // along the chain of the view the menu is shown for, answers its action; otherwise the
  // item's own enabled flag counts.
  bool autoenablesItems() const { return mAutoenables; }
  void setAutoenablesItems(bool autoenables) { mAutoenables = autoenables; }

  // Shows the menu at the event's location for the view and returns when it closes. An item
  // picked (enabled, not a separator, not a submenu holder) has its action sent.
  static void popUpContextMenu(NSMenu* menu, NSEvent* event, NSView* view);

protected:
  NSMenu() = default;
  ~NSMenu() override;

private:
  friend class NSMenuItem;
  bool contains(const NSMenuItem* item) const;
  bool isSelectable(const NSMenuItem* item, NSView* view) const;

  NSRef<NSString> mTitle;
  NSRef<NSMutableArray<NSMenuItem>> mItems{NSMutableArray<NSMenuItem>::alloc()};
  NSMenu* mSupermenu = nullptr;
  bool mAutoenables = true;
};

namespace StandIn
{

struct MenuPopUp
{
  NSMenu* menu;
  NSEvent* event;
  NSView* view;
  NSPoint location; // in the window's base coordinates
};

using MenuChooser = std::function<NSMenuItem*(const MenuPopUp&)>;

// Installs the chooser and answers the one it replaces; an empty one restores the default.
NS_EXPORT MenuChooser SetMenuChooser(MenuChooser chooser);
// A chooser that picks the item reached through the titles, one per menu level (for example
// {"Rate", "48 kHz"}), and dismisses the menu when there is no such item.
NS_EXPORT MenuChooser ChooseItemTitled(std::vector<std::string> titles);

} // namespace StandIn

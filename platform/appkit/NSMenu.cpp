/*
 * Holds menus as trees of items and runs context menus without drawing them. Items point back to
 * their menu and submenus to their supermenu, and contains climbs these links. popUpContextMenu
 * asks the installed chooser for an item, checks it with isSelectable and then sends its action to
 * the target or along the responder chain.
 */
#include "AppKit/NSMenu.h"

#include "AppKit/NSEvent.h"
#include "AppKit/NSView.h"
#include "Foundation/NSString.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace
{

std::mutex s_chooserMutex;

// A function-local static is built on first use, so a chooser can be installed during static
// initialisation elsewhere. Callers hold s_chooserMutex while they touch it.
StandIn::MenuChooser& Chooser()
{
  static StandIn::MenuChooser chooser;
  return chooser;
}

} // namespace

StandIn::MenuChooser StandIn::SetMenuChooser(MenuChooser chooser)
{
  std::lock_guard lock(s_chooserMutex);
  // After the swap the parameter holds the previous chooser, which is returned so that the caller
  // can put it back later.
  std::swap(Chooser(), chooser);
  return chooser;
}

StandIn::MenuChooser StandIn::ChooseItemTitled(std::vector<std::string> titles)
{
  return [titles](const MenuPopUp& popUp) -> NSMenuItem*
  {
    NSMenu* menu = popUp.menu;
    NSMenuItem* item = nullptr;
    // Each title is looked up one level deeper than the last: {"Edit", "Copy"} finds "Edit" in the
    // popped-up menu and "Copy" in its submenu. A title that is not found, or an empty list,
    // chooses nothing.
    for (const std::string& title : titles)
    {
      item = menu != nullptr ? menu->itemWithTitle(NSString::stringWithUTF8String(title.c_str()))
                             : nullptr;
      if (item == nullptr) return nullptr;
      menu = item->submenu();
    }
    return item;
  };
}

NS_IMPLEMENT_CLASS(NSMenu, "NSMenu")

NSMenu::~NSMenu()
{
  // Items can outlive the menu when someone else holds them, and mMenu does not own, so it is
  // cleared here.
  for (NSMenuItem* item : *mItems)
    item->mMenu = nullptr;
}

NSMenu* NSMenu::initWithTitle(NSString* title)
{
  mTitle =
      NSRef<NSString>(title != nullptr ? title->copy() : NSString::alloc()->initWithUTF8String(""));
  return this;
}

NSMenuItem* NSMenu::itemAtIndex(NSInteger index) const
{
  if (index < 0 || index >= numberOfItems()) return nullptr;
  return mItems->objectAtIndex(static_cast<NSUInteger>(index));
}

NSInteger NSMenu::indexOfItem(const NSMenuItem* item) const
{
  for (NSInteger i = 0; i < numberOfItems(); ++i)
    if (mItems->objectAtIndex(static_cast<NSUInteger>(i)) == item) return i;
  return -1;
}

NSMenuItem* NSMenu::itemWithTitle(NSString* title) const
{
  for (NSMenuItem* item : *mItems)
    if (item->title()->isEqualToString(title)) return item;
  return nullptr;
}

void NSMenu::addItem(NSMenuItem* item)
{
  if (item == nullptr) return;
  // An item belongs to one menu at a time, since it has a single back pointer. Adding it twice to
  // the same menu aborts as well.
  if (item->mMenu != nullptr)
  {
    std::fprintf(stderr, "NSMenu: item \"%s\" is already in another menu\n",
                 item->title()->UTF8String());
    std::abort();
  }
  mItems->addObject(item);
  item->mMenu = this;
  // A submenu attached before the item had a menu gets its supermenu link now.
  if (item->mSubmenu) item->mSubmenu->mSupermenu = this;
}

NSMenuItem* NSMenu::addItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent)
{
  NSMenuItem* item = NSMenuItem::alloc()->initWithTitle(title, action, keyEquivalent);
  addItem(item);
  // The array keeps the item alive from here on, so the returned pointer is borrowed from the
  // menu.
  item->release();
  return item;
}

void NSMenu::setSubmenu(NSMenu* submenu, NSMenuItem* item)
{
  if (item != nullptr) item->setSubmenu(submenu);
}

bool NSMenu::contains(const NSMenuItem* item) const
{
  for (const NSMenu* menu = item->menu(); menu != nullptr; menu = menu->supermenu())
    if (menu == this) return true;
  return false;
}

bool NSMenu::isSelectable(const NSMenuItem* item, NSView* view) const
{
  if (item == nullptr || !contains(item) || item->isSeparatorItem() || item->hasSubmenu())
    return false;
  // Without automatic enabling the item's own flag decides. With it, the flag is ignored and the
  // item counts as enabled if its target, or failing that a responder from view upward, answers
  // the action.
  if (!item->menu()->autoenablesItems()) return item->isEnabled();
  if (item->action() == nullptr) return false;
  if (item->target() != nullptr) return item->target()->respondsToSelector(item->action());
  for (NSResponder* r = view; r != nullptr; r = r->nextResponder())
    if (r->respondsToSelector(item->action())) return true;
  return false;
}

void NSMenu::popUpContextMenu(NSMenu* menu, NSEvent* event, NSView* view)
{
  if (menu == nullptr || event == nullptr) return;
  // The chooser is outside code and may drop the last other reference to the menu or the view,
  // both of which are used after it returns.
  NSRef<NSMenu> keepMenu = NSRef<NSMenu>::retaining(menu);
  NSRef<NSView> keepView = NSRef<NSView>::retaining(view);
  StandIn::MenuChooser chooser;
  {
    std::lock_guard lock(s_chooserMutex);
    // The chooser is copied under the lock and called outside it, so it may install another
    // chooser or pop up a menu itself without deadlock.
    chooser = Chooser();
  }
  NSMenuItem* chosen = chooser ? chooser({menu, event, view, event->locationInWindow()}) : nullptr;
  if (!menu->isSelectable(chosen, view)) return;
  NSRef<NSMenuItem> keepItem = NSRef<NSMenuItem>::retaining(chosen);
  // As sendAction does: a target that does not answer the action is not sent it.
  if (NSObject* target = chosen->target())
  {
    if (target->respondsToSelector(chosen->action()))
      target->performSelector(chosen->action(), chosen);
  }
  else if (view != nullptr)
    view->tryToPerform(chosen->action(), chosen);
}

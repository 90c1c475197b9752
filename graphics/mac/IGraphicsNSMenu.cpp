/*
 * Builds a native menu from an IPopupMenu by walking its items and recursing into submenus, so
 * each level is an IGraphicsNSMenu that points to its own IPopupMenu.
 */
#include "graphics/mac/IGraphicsNSMenu.h"

#include "graphics/IPopupMenu.h"
#include "graphics/mac/CocoaClassNames.h"
#include "graphics/mac/IGraphicsCocoa.h"

#include <Foundation/NSString.h>

#include <cstdio>
#include <string>

NS_IMPLEMENT_CLASS(IGraphicsNSMenu, TOVRIX_COCOA_CLASS_NAME("IGraphicsNSMenu"))

namespace
{

// Numbers follow the item's position, and separators use one up too: with prefix 2, index 4 is
// titled "05: " plus its text.
std::string ItemTitle(const IPopupMenu& menu, int index)
{
  static constexpr const char* kPrefixFormats[] = {"%1d: ", "%02d: ", "%03d: "};
  std::string title;
  const int prefix = menu.GetPrefix();
  if (prefix >= 1 && prefix <= 3)
  {
    char number[16];
    std::snprintf(number, sizeof number, kPrefixFormats[prefix - 1], index + 1);
    title = number;
  }
  return title + menu.GetItem(index)->GetText();
}

} // namespace

IGraphicsNSMenu* IGraphicsNSMenu::initWithIPopupMenuAndReciever(IPopupMenu* menu, NSView* receiver)
{
  initWithTitle(ToNSString(""));
  // With automatic enabling, NSMenu would override the setEnabled calls below.
  setAutoenablesItems(false);
  NSString* noKey = ToNSString("");
  for (int i = 0; i < menu->GetNItems(); ++i)
  {
    const IPopupMenuItem* item = menu->GetItem(i);
    NSString* title = ToNSString(ItemTitle(*menu, i).c_str());
    // Tested first, so an item with a submenu becomes its holder, without an action, whatever its
    // other flags say.
    if (IPopupMenu* submenu = item->GetSubmenu())
    {
      NSMenuItem* holder = addItemWithTitle(title, nullptr, noKey);
      NSRef<IGraphicsNSMenu> native(IGraphicsNSMenu::alloc());
      native->initWithIPopupMenuAndReciever(submenu, receiver);
      setSubmenu(native.get(), holder);
    }
    else if (item->GetIsSeparator())
      addItem(NSMenuItem::separatorItem());
    else
    {
      NSMenuItem* native = addItemWithTitle(title, sel_registerName("OnMenuSelection:"), noKey);
      if (item->GetIndented()) native->setIndentationLevel(1);
      native->setState(item->GetChecked() ? NSOnState : NSOffState);
      native->setEnabled(item->GetEnabled());
    }
  }
  mIPopupMenu = menu;
  return this;
}

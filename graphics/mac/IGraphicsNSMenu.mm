#include "graphics/mac/IGraphicsNSMenu.h"

#include "graphics/IPopupMenu.h"
#include "graphics/mac/CocoaCompat.h"
#include "graphics/mac/IGraphicsCocoa.h"

#include <cstdio>
#include <string>

namespace
{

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

@implementation IGraphicsNSMenu

// clang-format off
- (id)initWithIPopupMenuAndReciever:(IPopupMenu*)menu :(NSView*)receiver
// clang-format on
{
  self = [super initWithTitle:ToNSString("")];
  if (self == nil) return nil;
  [self setAutoenablesItems:NO];
  NSString* noKey = ToNSString("");
  for (int i = 0; i < menu->GetNItems(); ++i)
  {
    const IPopupMenuItem* item = menu->GetItem(i);
    NSString* title = ToNSString(ItemTitle(*menu, i).c_str());
    if (IPopupMenu* submenu = item->GetSubmenu())
    {
      NSMenuItem* holder = (NSMenuItem*)[self addItemWithTitle:title
                                                        action:NULL
                                                 keyEquivalent:noKey];
      IGraphicsNSMenu* native =
          [[IGraphicsNSMenu alloc] initWithIPopupMenuAndReciever:(submenu):(receiver)];
      [self setSubmenu:native forItem:holder];
      [native release];
    }
    else if (item->GetIsSeparator())
      [self addItem:[NSMenuItem separatorItem]];
    else
    {
      NSMenuItem* native = (NSMenuItem*)[self addItemWithTitle:title
                                                        action:@selector(OnMenuSelection:)
                                                 keyEquivalent:noKey];
      TvxSetContextMenuTarget(native, receiver);
      if (item->GetIndented()) [native setIndentationLevel:1];
      [native setState:item->GetChecked() ? NSOnState : NSOffState];
      [native setEnabled:item->GetEnabled()];
    }
  }
  mIPopupMenu = menu;
  return self;
}

- (IPopupMenu*)AssociatedIPopupMenu
{
  return mIPopupMenu;
}

@end

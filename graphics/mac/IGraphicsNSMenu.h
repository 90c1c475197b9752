// A native menu built from an IPopupMenu, submenus included, that remembers the IPopupMenu it
// came from so that a chosen native item leads back to it.
#pragma once

#include "graphics/mac/CocoaClassNames.h"

#import <AppKit/AppKit.h>

class IPopupMenu;

@interface IGraphicsNSMenu : NSMenu
{
  IPopupMenu* mIPopupMenu; // not owned: the caller shows the menu while it lives
}

// Items in the IPopupMenu's order, titled with its prefix numbering; their action
// OnMenuSelection: reaches the receiver, the view the menu is shown for. Items are enabled as
// their flags say, not automatically.
// clang-format off
- (id)initWithIPopupMenuAndReciever:(IPopupMenu*)menu :(NSView*)receiver;
// clang-format on
- (IPopupMenu*)AssociatedIPopupMenu;
@end

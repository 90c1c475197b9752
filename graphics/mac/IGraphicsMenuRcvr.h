// The view a native popup menu is shown for; never itself on screen. The chosen item's action
// reaches it and it keeps the item for the view to read.
#pragma once

#include "graphics/mac/CocoaClassNames.h"

#import <AppKit/AppKit.h>

@interface IGraphicsMenuRcvr : NSView
{
  NSMenuItem* nsMenuItem;
}

- (void)OnMenuSelection:(id)sender;
// The item chosen, or nil while none was.
- (NSMenuItem*)MenuItem;
@end

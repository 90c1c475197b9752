/*
 * Remembers the picked menu item: the registered OnMenuSelection action retains its sender, so the
 * item stays valid even if its menu is released.
 */
#include "graphics/mac/IGraphicsMenuRcvr.h"

#include "graphics/mac/CocoaClassNames.h"

#include <Foundation/NSString.h>

NS_IMPLEMENT_CLASS(IGraphicsMenuRcvr, TOVRIX_COCOA_CLASS_NAME("IGraphicsMenuRcvr"),
                   NS_ACTION(IGraphicsMenuRcvr, OnMenuSelection))

IGraphicsMenuRcvr* IGraphicsMenuRcvr::initWithFrame(NSRect frame)
{
  NSView::initWithFrame(frame);
  return this;
}

void IGraphicsMenuRcvr::OnMenuSelection(NSMenuItem* sender)
{
  nsMenuItem = NSRef<NSMenuItem>::retaining(sender);
}

/*
 * Hides and shows the cursor through the main display's nested hide count.
 */
#include "AppKit/NSCursor.h"

#include "CoreGraphics/CGDirectDisplay.h"

NS_IMPLEMENT_CLASS(NSCursor, "NSCursor")

void NSCursor::hide()
{
  CGDisplayHideCursor(CGMainDisplayID());
}

void NSCursor::unhide()
{
  CGDisplayShowCursor(CGMainDisplayID());
}

#pragma once
// The cursor as Cocoa sees it; hiding is counted with CGDisplayHideCursor's count.

#include "Foundation/NSObject.h"

class NS_EXPORT NSCursor : public NSObject
{
  NS_DECLARE_CLASS(NSCursor, NSObject)

  static void hide();
  static void unhide();

protected:
  NSCursor() = default;
};

// Reading a window's backing store back as an image.

#include "CoreGraphics/CGWindow.h"

#include "AppKit/NSApplication.h"
#include "AppKit/NSWindow.h"
#include "CoreGraphics/CGBitmapContext.h"

// Serves one kind of request: a single window by number, with CGRectNull as the bounds and default
// image options. Other requests and unknown window numbers give null. The caller releases the
// image it gets.
CGImageRef CGWindowListCreateImage(CGRect screenBounds, CGWindowListOption listOption,
                                   CGWindowID windowID, CGWindowImageOption imageOption)
{
  if (listOption != kCGWindowListOptionIncludingWindow || !CGRectIsNull(screenBounds) ||
      imageOption != kCGWindowImageDefault)
    return nullptr;
  NSWindow* window =
      NSApplication::sharedApplication()->windowWithWindowNumber(static_cast<NSInteger>(windowID));
  return window != nullptr ? CGBitmapContextCreateImage(window->backingStore()) : nullptr;
}

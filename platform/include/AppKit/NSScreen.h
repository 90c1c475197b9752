#pragma once
// Screens: the displays of CoreGraphics (CGDirectDisplay.h) in Cocoa's coordinates, origin at
// the bottom left of the main screen, y up.

#include "CoreGraphics/CGDirectDisplay.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSGeometry.h"

class NS_EXPORT NSScreen : public NSObject
{
  NS_DECLARE_CLASS(NSScreen, NSObject)

  static NSArray<NSScreen>* screens();
  // The screen of the key window, else the first one.
  static NSScreen* mainScreen();
  // Autoreleased; nil for an unknown display.
  static NSScreen* screenForDisplay(CGDirectDisplayID display);
  // The screen holding most of the rectangle (screen coordinates), or nil when none touches it.
  static NSScreen* screenForRect(NSRect rect);

  NSRect frame() const;
  CGFloat backingScaleFactor() const;
  CGDirectDisplayID displayID() const { return mDisplay; }

  bool isEqual(const NSObject* other) const override;

protected:
  NSScreen() = default;

private:
  CGDirectDisplayID mDisplay = 0;
};

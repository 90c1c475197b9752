#pragma once
// Colours with RGBA components from 0 to 1.

#include "CoreGraphics/CGBase.h"
#include "Foundation/NSObject.h"

class NS_EXPORT NSColor : public NSObject
{
  NS_DECLARE_CLASS(NSColor, NSObject)

  // Autoreleased; components are clamped to 0..1.
  static NSColor* colorWithDeviceRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
  static NSColor* blackColor();
  static NSColor* whiteColor();
  static NSColor* clearColor();
  // The window background of the platform's light appearance.
  static NSColor* windowBackgroundColor();

  CGFloat redComponent() const { return mRed; }
  CGFloat greenComponent() const { return mGreen; }
  CGFloat blueComponent() const { return mBlue; }
  CGFloat alphaComponent() const { return mAlpha; }

  bool isEqual(const NSObject* other) const override;

protected:
  NSColor() = default;

private:
  CGFloat mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 1;
};

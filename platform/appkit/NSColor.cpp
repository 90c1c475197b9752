/*
 * Stores device colours as four components clamped to 0 through 1. The fixed colours go through
 * the same constructor method, so they are new autoreleased objects on each call.
 */
#include "AppKit/NSColor.h"

#include <algorithm>

NS_IMPLEMENT_CLASS(NSColor, "NSColor")

NSColor* NSColor::colorWithDeviceRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
  NSColor* color = alloc();
  color->mRed = std::clamp(red, 0.0, 1.0);
  color->mGreen = std::clamp(green, 0.0, 1.0);
  color->mBlue = std::clamp(blue, 0.0, 1.0);
  color->mAlpha = std::clamp(alpha, 0.0, 1.0);
  return NSAutoreleased(color);
}

NSColor* NSColor::blackColor()
{
  return colorWithDeviceRed(0, 0, 0, 1);
}

NSColor* NSColor::whiteColor()
{
  return colorWithDeviceRed(1, 1, 1, 1);
}

NSColor* NSColor::clearColor()
{
  return colorWithDeviceRed(0, 0, 0, 0);
}

NSColor* NSColor::windowBackgroundColor()
{
  return colorWithDeviceRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1);
}

bool NSColor::isEqual(const NSObject* other) const
{
  auto* color = dynamic_cast<const NSColor*>(other);
  // The comparison is exact but sees clamped values: a red of 1.5 equals a red of 1, while a tiny
  // rounding difference makes two colours unequal.
  return color != nullptr && color->mRed == mRed && color->mGreen == mGreen &&
         color->mBlue == mBlue && color->mAlpha == mAlpha;
}

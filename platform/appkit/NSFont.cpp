/*
 * Makes autoreleased font descriptions that hold a name and a point size; systemFontOfSize goes
 * through fontWithName and shares its checks.
 */
#include "AppKit/NSFont.h"

#include "Foundation/NSString.h"

NS_IMPLEMENT_CLASS(NSFont, "NSFont")

NSFont* NSFont::fontWithName(NSString* name, CGFloat size)
{
  // Written as a negation so that a NaN size is refused along with zero and negative ones.
  if (name == nullptr || !(size > 0)) return nullptr;
  NSFont* font = alloc();
  font->mName = NSRef<NSString>(name->copy());
  font->mSize = size;
  return NSAutoreleased(font);
}

NSFont* NSFont::systemFontOfSize(CGFloat size)
{
  return fontWithName(NSString::stringWithUTF8String("Lucida Grande"), size);
}

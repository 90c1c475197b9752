#pragma once
// Fonts by family name and size. The stand-in renders no glyphs, so every name is accepted.

#include "CoreGraphics/CGBase.h"
#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

class NSString;

class NS_EXPORT NSFont : public NSObject
{
  NS_DECLARE_CLASS(NSFont, NSObject)

  // Autoreleased; nil for a nil name or a size of 0 or less.
  static NSFont* fontWithName(NSString* name, CGFloat size);
  static NSFont* systemFontOfSize(CGFloat size);

  NSString* fontName() const { return mName.get(); }
  CGFloat pointSize() const { return mSize; }

protected:
  NSFont() = default;

private:
  NSRef<NSString> mName;
  CGFloat mSize = 0;
};

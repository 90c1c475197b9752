#pragma once
// Immutable text, held as UTF-8; lengths and indexes count UTF-16 units, as Cocoa does.

#include "Foundation/NSObject.h"

#include <string>

class NSCharacterSet;
template <class T> class NSArray;

class NS_EXPORT NSString : public NSObject
{
  NS_DECLARE_CLASS(NSString, NSObject)

  // Autoreleased; nil for a null pointer or text that is not valid UTF-8.
  static NSString* stringWithUTF8String(const char* text);
  static NSString* string();
  static NSString* stringWithString(NSString* other);
  // A string of static lifetime, for the framework's named constants.
  static NSString* constant(const char* text);

  NSString* initWithUTF8String(const char* text);

  const char* UTF8String() const { return mUTF8.c_str(); }
  const std::string& utf8() const { return mUTF8; }
  NSUInteger length() const { return mUTF16.size(); }
  unichar characterAtIndex(NSUInteger index) const;

  bool isEqualToString(const NSString* other) const;
  NSComparisonResult compare(const NSString* other) const;
  NSComparisonResult caseInsensitiveCompare(const NSString* other) const;
  bool hasPrefix(const NSString* prefix) const;
  NSRange rangeOfString(const NSString* other) const;
  // The first character that is a member of the set; location NSNotFound when none is.
  NSRange rangeOfCharacterFromSet(const NSCharacterSet* set) const;

  // The leading integer (after spaces, with an optional sign); 0 when there is none. Values past
  // the int range saturate.
  int intValue() const;
  double doubleValue() const;

  NSString* stringByAppendingString(const NSString* other) const;
  NSArray<NSString>* componentsSeparatedByString(const NSString* separator) const;

  NSString* lastPathComponent() const;
  NSString* pathExtension() const;
  NSString* stringByDeletingPathExtension() const;
  NSString* stringByDeletingLastPathComponent() const;
  NSString* stringByAppendingPathComponent(const NSString* component) const;
  NSString* stringByExpandingTildeInPath() const;

  // A retained copy; an immutable string is its own copy.
  NSString* copy();

  bool isEqual(const NSObject* other) const override;
  NSUInteger hash() const override;
  NSString* description() const override;

protected:
  NSString() = default;

private:
  static NSString* fromUTF8(std::string text);

  std::string mUTF8;
  std::u16string mUTF16;
};

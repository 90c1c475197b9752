#pragma once
// A set of UTF-16 characters, as formatters use to filter typed text.

#include "Foundation/NSObject.h"

#include <set>

class NSString;

class NS_EXPORT NSCharacterSet : public NSObject
{
  NS_DECLARE_CLASS(NSCharacterSet, NSObject)

  // Autoreleased; a nil or empty string gives the empty set.
  static NSCharacterSet* characterSetWithCharactersInString(const NSString* characters);
  NSCharacterSet* invertedSet() const;
  bool characterIsMember(unichar character) const;

protected:
  NSCharacterSet() = default;

private:
  std::set<unichar> mMembers;
  bool mInverted = false;
};

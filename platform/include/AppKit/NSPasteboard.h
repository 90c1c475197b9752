#pragma once
// Pasteboards hold typed data for copy and paste; the general pasteboard is the one the user's
// copy and paste go through, one per process here.

#include "Foundation/NSArray.h"

#include <map>
#include <mutex>
#include <string>

class NSString;

NS_EXPORT extern NSString* const NSPasteboardTypeString;
// The older name of the string type; the same type here.
NS_EXPORT extern NSString* const NSStringPboardType;

class NS_EXPORT NSPasteboard : public NSObject
{
  NS_DECLARE_CLASS(NSPasteboard, NSObject)

  static NSPasteboard* generalPasteboard();

  // Empties the pasteboard; answers the new change count.
  NSInteger clearContents();
  NSInteger changeCount() const;
  bool setString(NSString* string, NSString* type);
  // nil when there is nothing of that type.
  NSString* stringForType(NSString* type) const;
  NSArray<NSString>* types() const;

protected:
  NSPasteboard() = default;

private:
  mutable std::mutex mMutex;
  std::map<std::string, std::string> mContents;
  NSInteger mChangeCount = 0;
};

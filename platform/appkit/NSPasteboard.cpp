/*
 * Provides a process-wide pasteboard that maps type names to strings in memory. Each access to the
 * map or the change count takes the board's mutex, so threads can share it.
 */
#include "AppKit/NSPasteboard.h"

#include "Foundation/NSString.h"

NSString* const NSPasteboardTypeString = NSString::constant("public.utf8-plain-text");
NSString* const NSStringPboardType = NSPasteboardTypeString;

NS_IMPLEMENT_CLASS(NSPasteboard, "NSPasteboard")

NSPasteboard* NSPasteboard::generalPasteboard()
{
  // The static is initialised once even when threads race for it, and being immortal the board
  // survives unbalanced releases.
  static NSPasteboard* const general = []
  {
    NSPasteboard* board = alloc();
    board->makeImmortal();
    return board;
  }();
  return general;
}

NSInteger NSPasteboard::clearContents()
{
  std::lock_guard lock(mMutex);
  mContents.clear();
  // Clearing is what advances the change count; setString leaves it alone, and a second string of
  // the same type replaces the first.
  return ++mChangeCount;
}

NSInteger NSPasteboard::changeCount() const
{
  std::lock_guard lock(mMutex);
  return mChangeCount;
}

bool NSPasteboard::setString(NSString* string, NSString* type)
{
  if (string == nullptr || type == nullptr) return false;
  std::lock_guard lock(mMutex);
  mContents[type->utf8()] = string->utf8();
  return true;
}

NSString* NSPasteboard::stringForType(NSString* type) const
{
  if (type == nullptr) return nullptr;
  std::lock_guard lock(mMutex);
  auto found = mContents.find(type->utf8());
  // The result is a new string, so it stays valid after the lock is released and the contents
  // change.
  return found != mContents.end() ? NSString::stringWithUTF8String(found->second.c_str()) : nullptr;
}

NSArray<NSString>* NSPasteboard::types() const
{
  std::lock_guard lock(mMutex);
  auto* result = NSMutableArray<NSString>::array();
  for (const auto& [type, value] : mContents)
    result->addObject(NSString::stringWithUTF8String(type.c_str()));
  return result;
}

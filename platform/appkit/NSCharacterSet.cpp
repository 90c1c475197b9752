/*
 * Holds a set of characters and an inverted flag, so inverting copies the members and flips the
 * flag.
 */
#include "Foundation/NSCharacterSet.h"

#include "Foundation/NSString.h"

NS_IMPLEMENT_CLASS(NSCharacterSet, "NSCharacterSet")

NSCharacterSet* NSCharacterSet::characterSetWithCharactersInString(const NSString* characters)
{
  auto* set = alloc();
  for (NSUInteger i = 0; characters != nullptr && i < characters->length(); ++i)
    set->mMembers.insert(characters->characterAtIndex(i));
  return NSAutoreleased(set);
}

NSCharacterSet* NSCharacterSet::invertedSet() const
{
  auto* set = alloc();
  set->mMembers = mMembers;
  set->mInverted = !mInverted;
  return NSAutoreleased(set);
}

bool NSCharacterSet::characterIsMember(unichar character) const
{
  // With 'a' listed, 'a' gives true != false and is a member; in the inverted set true != true
  // makes it a non-member.
  return mMembers.contains(character) != mInverted;
}

/*
 * Checks the whole candidate text on each edit against up to three optional limits, and passes
 * strings through unchanged as the field's object values.
 */
#include "graphics/mac/CocoaFormatter.h"

#include "graphics/mac/CocoaClassNames.h"

#include <Foundation/NSString.h>

NS_IMPLEMENT_CLASS(CocoaFormatter, TOVRIX_COCOA_CLASS_NAME("CocoaFormatter"))

void CocoaFormatter::setAcceptableCharacterSet(NSCharacterSet* set)
{
  filterCharacterSet = NSRef<NSCharacterSet>::retaining(set);
}

bool CocoaFormatter::isPartialStringValid(NSString* partialString, NSString**, NSString**)
{
  // An empty text also passes, so the user can clear the field.
  if (partialString == nullptr) return true;
  if (filterCharacterSet)
    for (NSUInteger i = 0; i < partialString->length(); ++i)
      if (!filterCharacterSet->characterIsMember(partialString->characterAtIndex(i))) return false;
  if (maxLength != 0 && partialString->length() > static_cast<NSUInteger>(maxLength)) return false;
  // intValue reads 0 from text with no leading number, so a lone "-" passes this test.
  if (maxValue != 0 && partialString->intValue() > maxValue) return false;
  return true;
}

NSString* CocoaFormatter::stringForObjectValue(NSObject* object)
{
  return dynamic_cast<NSString*>(object);
}

bool CocoaFormatter::getObjectValue(NSObject** object, NSString* string, NSString**)
{
  // The caller may pass no place for the result; otherwise it receives an autoreleased copy it
  // does not have to release.
  if (object != nullptr) *object = string != nullptr ? NSAutoreleased(string->copy()) : nullptr;
  return true;
}

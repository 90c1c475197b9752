/*
 * Supplies the base formatter's defaults: no text for an object, no object for a text, and every
 * partial string accepted.
 */
#include "Foundation/NSFormatter.h"

NS_IMPLEMENT_CLASS(NSFormatter, "NSFormatter")

NSString* NSFormatter::stringForObjectValue(NSObject*)
{
  return nullptr;
}

bool NSFormatter::getObjectValue(NSObject**, NSString*, NSString**)
{
  return false;
}

bool NSFormatter::isPartialStringValid(NSString*, NSString**, NSString**)
{
  return true;
}

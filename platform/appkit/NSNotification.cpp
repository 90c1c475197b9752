/*
 * Makes autoreleased notifications that hold a copied name and a retained object; either may be
 * null.
 */
#include "Foundation/NSNotification.h"

#include "Foundation/NSString.h"

NS_IMPLEMENT_CLASS(NSNotification, "NSNotification")

NSNotification* NSNotification::notificationWithName(NSString* name, NSObject* object)
{
  NSNotification* notification = alloc();
  notification->mName = NSRef<NSString>(name != nullptr ? name->copy() : nullptr);
  notification->mObject = NSRef<NSObject>::retaining(object);
  return NSAutoreleased(notification);
}

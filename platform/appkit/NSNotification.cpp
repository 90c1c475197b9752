#include "Foundation/NSNotification.h"

#include "Foundation/NSString.h"

NS_IMPLEMENT_CLASS(NSNotification, "NSNotification")

NSNotification::~NSNotification()
{
  if (mName != nullptr) mName->release();
  if (mObject != nullptr) mObject->release();
}

NSNotification* NSNotification::notificationWithName(NSString* name, NSObject* object)
{
  NSNotification* notification = alloc();
  notification->mName = name != nullptr ? name->copy() : nullptr;
  notification->mObject = object != nullptr ? object->retain() : nullptr;
  return NSAutoreleased(notification);
}

#pragma once
// A notice handed to a delegate: its name and the object it is about.

#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

class NSString;

class NS_EXPORT NSNotification : public NSObject
{
  NS_DECLARE_CLASS(NSNotification, NSObject)

  // Autoreleased; retains the name and the object.
  static NSNotification* notificationWithName(NSString* name, NSObject* object);
  NSString* name() const { return mName.get(); }
  NSObject* object() const { return mObject.get(); }

protected:
  NSNotification() = default;

private:
  NSRef<NSString> mName;
  NSRef<NSObject> mObject;
};

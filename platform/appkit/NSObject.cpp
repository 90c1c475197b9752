/*
 * Implements reference counting, class queries and dynamic message sending for the object
 * hierarchy. The count is atomic, and one reserved value marks objects that retain and release
 * leave alone. Selectors are resolved through the class's method table, which both
 * respondsToSelector and performSelector consult.
 */
#include "Foundation/NSObject.h"

#include "Foundation/NSAutoreleasePool.h"
#include "Foundation/NSString.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
constexpr NSUInteger kImmortal = std::numeric_limits<NSUInteger>::max();
}

NS_IMPLEMENT_CLASS(NSObject, "NSObject")

NSObject* NSObject::retain()
{
  // Relaxed order is enough for an increment, because the caller already has a reference that
  // keeps the object alive.
  if (mRetainCount.load(std::memory_order_relaxed) != kImmortal)
    mRetainCount.fetch_add(1, std::memory_order_relaxed);
  return this;
}

void NSObject::release()
{
  if (mRetainCount.load(std::memory_order_relaxed) == kImmortal) return;
  // fetch_sub returns the old count, so 1 means this was the last reference. The acquire-release
  // order makes writes by other former holders visible before the destructor runs.
  if (mRetainCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

NSObject* NSObject::autorelease()
{
  NSAutoreleasePool::addObject(this);
  return this;
}

NSUInteger NSObject::retainCount() const
{
  return mRetainCount.load(std::memory_order_relaxed);
}

void NSObject::makeImmortal()
{
  mRetainCount.store(kImmortal, std::memory_order_relaxed);
}

bool NSObject::isKindOfClass(Class cls) const
{
  return getClass()->isSubclassOf(cls);
}

bool NSObject::isMemberOfClass(Class cls) const
{
  return getClass() == cls;
}

bool NSObject::respondsToSelector(SEL sel) const
{
  return getClass()->methodFor(sel) != nullptr;
}

void NSObject::performSelector(SEL sel, NSObject* argument)
{
  IMP imp = getClass()->methodFor(sel);
  if (imp == nullptr)
  {
    // A selector without a method ends the process, so callers that are unsure must ask
    // respondsToSelector first.
    std::fprintf(stderr, "-[%s %s]: unrecognized selector sent to instance %p\n",
                 getClass()->name(), sel_getName(sel), static_cast<void*>(this));
    std::abort();
  }
  imp(this, argument);
}

NSUInteger NSObject::hash() const
{
  return std::hash<const void*>{}(this);
}

NSString* NSObject::description() const
{
  char text[128];
  std::snprintf(text, sizeof text, "<%s: %p>", getClass()->name(), static_cast<const void*>(this));
  return NSString::stringWithUTF8String(text);
}

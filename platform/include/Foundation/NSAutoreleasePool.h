#pragma once
// An autorelease scope, the C++ form of @autoreleasepool: objects autoreleased while it is the
// innermost pool of its thread are released when it ends, in the order they were added.
// Pools nest; each thread has its own stack of them.

#include "Foundation/NSObjCRuntime.h"

class NSObject;

class NS_EXPORT NSAutoreleasePool
{
public:
  NSAutoreleasePool();
  ~NSAutoreleasePool();
  NSAutoreleasePool(const NSAutoreleasePool&) = delete;
  NSAutoreleasePool& operator=(const NSAutoreleasePool&) = delete;

  // Releases what the pool holds so far; the pool stays in place.
  void drain();

  // Called by NSObject::autorelease. With no pool in place the object is reported and leaked,
  // as Cocoa does.
  static void addObject(NSObject* object);
  static NSUInteger depth();

private:
  NSUInteger mLevel;
};

#include "Foundation/NSAutoreleasePool.h"

#include "Foundation/NSObject.h"

#include <cstdio>
#include <vector>

namespace
{

// One list per pool level; index 0 is the outermost pool of the thread.
thread_local std::vector<std::vector<NSObject*>> t_pools;

} // namespace

NSAutoreleasePool::NSAutoreleasePool() : mLevel(t_pools.size())
{
  t_pools.emplace_back();
}

NSAutoreleasePool::~NSAutoreleasePool()
{
  drain();
  t_pools.pop_back();
}

void NSAutoreleasePool::drain()
{
  // A release may autorelease further objects into this pool; they go in the same drain.
  while (!t_pools[mLevel].empty())
  {
    std::vector<NSObject*> objects;
    objects.swap(t_pools[mLevel]);
    for (NSObject* object : objects)
      object->release();
  }
}

void NSAutoreleasePool::addObject(NSObject* object)
{
  if (t_pools.empty())
  {
    std::fprintf(stderr, "%s %p autoreleased with no pool in place - just leaking\n",
                 object->getClass()->name(), static_cast<void*>(object));
    return;
  }
  t_pools.back().push_back(object);
}

NSUInteger NSAutoreleasePool::depth()
{
  return t_pools.size();
}

/*
 * Stores objects in a vector where each entry holds one reference: inserting retains and removing
 * releases. A bad index or a null insert prints a message and aborts.
 */
#include "Foundation/NSArray.h"

#include <cstdio>
#include <cstdlib>

NS_IMPLEMENT_CLASS(NSArrayStorage, "NSArray")

NSArrayStorage::~NSArrayStorage()
{
  removeAll();
}

NSUInteger NSArrayStorage::indexOfObject(const NSObject* object) const
{
  for (NSUInteger i = 0; i < mObjects.size(); ++i)
    if (mObjects[i] == object || mObjects[i]->isEqual(object)) return i;
  return NSNotFound;
}

NSObject* NSArrayStorage::objectAt(NSUInteger index) const
{
  if (index >= mObjects.size())
  {
    std::fprintf(stderr, "NSArray: index %lu beyond bounds [0 .. %zu]\n", index, mObjects.size());
    std::abort();
  }
  return mObjects[index];
}

void NSArrayStorage::insertAt(NSObject* object, NSUInteger index)
{
  // An index equal to the count is allowed and appends.
  if (object == nullptr || index > mObjects.size())
  {
    std::fprintf(stderr, "NSArray: cannot insert %p at %lu\n", static_cast<void*>(object), index);
    std::abort();
  }
  object->retain();
  mObjects.insert(mObjects.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void NSArrayStorage::removeAt(NSUInteger index)
{
  NSObject* object = objectAt(index);
  // The entry goes before the release, which may destroy the object and run code that looks at
  // this array.
  mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(index));
  object->release();
}

void NSArrayStorage::removeAll()
{
  std::vector<NSObject*> objects;
  // Emptying the array first means a destructor that reaches it finds no entries, rather than
  // pointers already released.
  objects.swap(mObjects);
  for (NSObject* object : objects)
    object->release();
}

/*
 * Keeps an ordered list of object pointers in one untemplated base and puts typed templates over
 * it. Calls on the templates pass through the base's index-based operations, and pointers come
 * back out through a static_cast to T. The read-only template exposes lookup and iteration, and
 * the mutable one adds public editing over the same storage.
 */
#pragma once
// Ordered collections that retain their elements. NSArray<T> and NSMutableArray<T> are typed
// views of one registered class, "NSArray", whose storage lives in NSArrayStorage.

#include "Foundation/NSObject.h"

#include <initializer_list>
#include <vector>

class NS_EXPORT NSArrayStorage : public NSObject
{
  NS_DECLARE_CLASS(NSArrayStorage, NSObject)

  NSUInteger count() const { return mObjects.size(); }
  // NSNotFound when the object (compared with isEqual) is not there.
  NSUInteger indexOfObject(const NSObject* object) const;
  bool containsObject(const NSObject* object) const { return indexOfObject(object) != NSNotFound; }

protected:
  NSArrayStorage() = default;
  ~NSArrayStorage() override;

  // Aborts on an index past the end, as Cocoa raises a range exception.
  NSObject* objectAt(NSUInteger index) const;
  // An index equal to count() appends; arrayWithObjects and addObject rely on this.
  void insertAt(NSObject* object, NSUInteger index);
  void removeAt(NSUInteger index);
  void removeAll();

  std::vector<NSObject*> mObjects;
};

template <class T = NSObject> class NSArray : public NSArrayStorage
{
public:
  // Hides the alloc from NS_DECLARE_CLASS, which goes through the registered class and is typed as
  // NSArrayStorage; new gives an object of this template type.
  static NSArray* alloc() { return new NSArray(); }
  static NSArray* array() { return NSAutoreleased(new NSArray()); }
  static NSArray* arrayWithObjects(std::initializer_list<T*> objects)
  {
    auto* result = new NSArray();
    for (T* object : objects)
      result->insertAt(object, result->count());
    return NSAutoreleased(result);
  }

  NSArray* init() override { return this; }

  T* objectAtIndex(NSUInteger index) const { return static_cast<T*>(objectAt(index)); }
  T* firstObject() const { return count() > 0 ? objectAtIndex(0) : nullptr; }
  // The count is unsigned, so without the empty check count() - 1 would wrap to a huge index.
  T* lastObject() const { return count() > 0 ? objectAtIndex(count() - 1) : nullptr; }

  // Wraps a vector iterator, so adding or removing elements during a range-for invalidates it.
  class const_iterator
  {
  public:
    explicit const_iterator(std::vector<NSObject*>::const_iterator at) : mAt(at) {}
    T* operator*() const { return static_cast<T*>(*mAt); }
    const_iterator& operator++()
    {
      ++mAt;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

  private:
    std::vector<NSObject*>::const_iterator mAt;
  };
  const_iterator begin() const { return const_iterator(mObjects.begin()); }
  const_iterator end() const { return const_iterator(mObjects.end()); }

protected:
  NSArray() = default;
};

// Viewed as an NSArray<T>, it is still the same object, so later edits show through that pointer.
template <class T = NSObject> class NSMutableArray : public NSArray<T>
{
public:
  static NSMutableArray* alloc() { return new NSMutableArray(); }
  static NSMutableArray* array() { return NSAutoreleased(new NSMutableArray()); }
  NSMutableArray* init() override { return this; }

  void addObject(T* object) { this->insertAt(object, this->count()); }
  void insertObjectAtIndex(T* object, NSUInteger index) { this->insertAt(object, index); }
  void removeObjectAtIndex(NSUInteger index) { this->removeAt(index); }
  // Removes every element equal to the object.
  void removeObject(const T* object)
  {
    // Each removal shifts later elements down, so the search restarts: removing a from [a, b, a]
    // takes index 0, then index 1, then finds none.
    for (NSUInteger index = this->indexOfObject(object); index != NSNotFound;
         index = this->indexOfObject(object))
      this->removeAt(index);
  }
  void removeAllObjects() { this->removeAll(); }

protected:
  NSMutableArray() = default;
};

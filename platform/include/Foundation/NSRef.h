#pragma once
// An owning reference for C++ code: holds one retain of an object and releases it when it goes,
// so hosts and the stand-in's own containers need no manual release.

#include "Foundation/NSObject.h"

#include <utility>

template <class T> class NSRef
{
public:
  NSRef() = default;
  // Takes over a reference the caller owns (from alloc, copy or an explicit retain).
  explicit NSRef(T* adopted) : mObject(adopted) {}
  static NSRef retaining(T* object)
  {
    if (object != nullptr) object->retain();
    return NSRef(object);
  }

  NSRef(const NSRef& other) : mObject(other.mObject)
  {
    if (mObject != nullptr) mObject->retain();
  }
  NSRef(NSRef&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  NSRef& operator=(NSRef other) noexcept
  {
    std::swap(mObject, other.mObject);
    return *this;
  }
  ~NSRef()
  {
    if (mObject != nullptr) mObject->release();
  }

  T* get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  void reset() { NSRef().swap(*this); }
  void swap(NSRef& other) noexcept { std::swap(mObject, other.mObject); }

private:
  T* mObject = nullptr;
};

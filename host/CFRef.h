#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <utility>

namespace tovrix::host
{

// Owns one reference to a CoreFoundation object and releases it with the owner. Created from a
// Create or Copy result (which hands over a reference), or through retain() for a borrowed one.
template <typename T> class CFRef
{
public:
  CFRef() = default;
  explicit CFRef(T ref) : mRef(ref) {}
  ~CFRef() { reset(); }
  CFRef(const CFRef&) = delete;
  CFRef& operator=(const CFRef&) = delete;
  CFRef(CFRef&& other) noexcept : mRef(std::exchange(other.mRef, nullptr)) {}
  CFRef& operator=(CFRef&& other) noexcept
  {
    if (this != &other)
    {
      reset();
      mRef = std::exchange(other.mRef, nullptr);
    }
    return *this;
  }

  static CFRef retain(T ref)
  {
    if (ref) CFRetain(ref);
    return CFRef(ref);
  }

  T get() const { return mRef; }
  explicit operator bool() const { return mRef != nullptr; }
  void reset()
  {
    if (mRef) CFRelease(mRef);
    mRef = nullptr;
  }

private:
  T mRef = nullptr;
};

} // namespace tovrix::host

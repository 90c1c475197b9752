#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <utility>

namespace tovrix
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
    if (this != &other) reset(std::exchange(other.mRef, nullptr));
    return *this;
  }

  static CFRef retain(T ref)
  {
    if (ref) CFRetain(ref);
    return CFRef(ref);
  }

  T get() const { return mRef; }
  explicit operator bool() const { return mRef != nullptr; }
  // Hands the reference to the caller (as a Copy or Create answer does), keeping none.
  T release() { return std::exchange(mRef, nullptr); }
  // Releases the reference held and takes over `ref` (a Create or Copy result) in its place.
  void reset(T ref = nullptr)
  {
    if (mRef) CFRelease(mRef);
    mRef = ref;
  }

private:
  T mRef = nullptr;
};

} // namespace tovrix

#pragma once

// A CoreFoundation object that this code created and releases when it goes.

#include <CoreFoundation/CoreFoundation.h>

#include <memory>
#include <type_traits>

struct CFReleaser
{
  void operator()(CFTypeRef object) const
  {
    if (object) CFRelease(object);
  }
};

template <typename Ref> using CFOwned = std::unique_ptr<std::remove_pointer_t<Ref>, CFReleaser>;

// CFDate: a point in time in seconds since 1 January 2001 GMT.
#pragma once

#include "Object.h"

struct CFDateObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kDateType;

  CFDateObject(CFAllocatorRef allocator, CFAbsoluteTime time);
  CFAbsoluteTime time() const { return time_; }

  bool equals(const Object& other) const override;
  CFHashCode hash() const override;
  std::string describe() const override;

private:
  CFAbsoluteTime time_;
};

// CFNumber: a 64-bit signed integer or a double, with the type it was created as (normalized to
// the fixed-size types, as the platform reports them).
#pragma once

#include "Object.h"

#include <cstdint>

struct CFNumberObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kNumberType;

  CFNumberObject(CFAllocatorRef allocator, CFNumberType type, int64_t value);
  CFNumberObject(CFAllocatorRef allocator, CFNumberType type, double value);

  CFNumberType type() const { return type_; }
  bool isFloat() const { return isFloat_; }
  int64_t integer() const { return integer_; }
  double real() const { return real_; }
  // Stores the value converted to type at out; false when the conversion loses information.
  bool get(CFNumberType type, void* out) const;
  CFComparisonResult compare(const CFNumberObject& other) const;

  bool equals(const Object& other) const override;
  CFHashCode hash() const override;
  std::string describe() const override;

private:
  CFNumberType type_;
  bool isFloat_;
  int64_t integer_ = 0;
  double real_ = 0;
};

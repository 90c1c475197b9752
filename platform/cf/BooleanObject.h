// CFBoolean: the two immortal objects kCFBooleanTrue and kCFBooleanFalse.
#pragma once

#include "Object.h"

// Holds one bool in an object tagged immortal. The constexpr constructor allows instances to be
// constant-initialised, and value, hash and description all follow from that bool.
struct CFBooleanObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kBooleanType;

  constexpr explicit CFBooleanObject(bool value) noexcept
      : Object(kTypeID, ImmortalTag{}), value_(value)
  {
  }
  bool value() const { return value_; }

  CFHashCode hash() const override { return value_ ? 1 : 0; }
  std::string describe() const override { return value_ ? "true" : "false"; }

private:
  bool value_;
};

// CFString: UTF-16 text, as the platform counts it, with its UTF-8 form kept beside it so that
// CFStringGetCStringPtr can hand out a stable pointer.
#pragma once

#include "Object.h"

#include <string>
#include <string_view>

struct CFStringObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kStringType;

  CFStringObject(CFAllocatorRef allocator, std::u16string text, bool isMutable);
  struct ConstantTag
  {
  };
  CFStringObject(ConstantTag, std::u16string text);

  const std::u16string& utf16() const { return utf16_; }
  const std::string& utf8() const { return utf8_; }
  bool isMutable() const { return mutable_; }
  void append(std::u16string_view text);

  bool equals(const Object& other) const override;
  CFHashCode hash() const override;
  std::string describe() const override { return utf8_; }

private:
  std::u16string utf16_;
  std::string utf8_;
  bool mutable_;
};

namespace cf
{

// A new immutable string of valid UTF-8; NULL for invalid UTF-8 or a failed allocation.
CFStringRef createString(CFAllocatorRef allocator, std::string_view utf8);
// The UTF-8 text of a string; "" for NULL or another type.
std::string utf8Of(CFStringRef string);

} // namespace cf

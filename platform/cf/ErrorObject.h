// CFError: domain, code and user information.
#pragma once

#include "Object.h"

#include <string_view>

struct CFErrorObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kErrorType;

  // Retains domain and userInfo (which may be NULL).
  CFErrorObject(CFAllocatorRef allocator, CFStringRef domain, CFIndex code,
                CFDictionaryRef userInfo);
  ~CFErrorObject() override;

  CFStringRef domain() const { return domain_; }
  CFIndex code() const { return code_; }
  CFDictionaryRef userInfo() const { return userInfo_; }
  // The kCFErrorDescriptionKey text, or a generic sentence naming domain and code.
  std::string text() const;

  bool equals(const Object& other) const override;
  std::string describe() const override;

private:
  CFStringRef domain_;
  CFIndex code_;
  CFDictionaryRef userInfo_;
};

namespace cf
{

// A new error whose description is the given text; for functions with a CFErrorRef* out.
void setError(CFErrorRef* error, CFStringRef domain, CFIndex code, std::string_view description);

} // namespace cf

// CFData: a byte buffer, immutable or mutable.
#pragma once

#include "Object.h"

#include <vector>

// Owns a byte vector and a flag fixed at creation. The non-const bytes() does not look at the
// flag, so callers must test isMutable() before changing anything.
struct CFDataObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kDataType;

  CFDataObject(CFAllocatorRef allocator, std::vector<UInt8> bytes, bool isMutable);

  std::vector<UInt8>& bytes() { return bytes_; }
  const std::vector<UInt8>& bytes() const { return bytes_; }
  bool isMutable() const { return mutable_; }

  bool equals(const Object& other) const override;
  CFHashCode hash() const override;
  std::string describe() const override;

private:
  std::vector<UInt8> bytes_;
  bool mutable_;
};

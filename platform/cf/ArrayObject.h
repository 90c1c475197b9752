// CFArray: pointer-sized values kept in order, retained, released, described and compared
// through the callbacks the array was created with.
#pragma once

#include "Object.h"

#include <vector>

struct CFArrayObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kArrayType;

  CFArrayObject(CFAllocatorRef allocator, const CFArrayCallBacks* callBacks, bool isMutable);
  ~CFArrayObject() override;

  const std::vector<const void*>& values() const { return values_; }
  bool isMutable() const { return mutable_; }

  void insert(size_t index, const void* value);
  void remove(size_t index);
  void clear();
  bool valuesEqual(const void* a, const void* b) const;

  bool equals(const Object& other) const override;
  CFHashCode hash() const override { return values_.size(); }
  std::string describe() const override;

private:
  CFArrayCallBacks callBacks_;
  std::vector<const void*> values_;
  bool mutable_;
};

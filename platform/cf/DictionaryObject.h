// CFDictionary: an unordered map of pointer-sized keys to values, hashed, compared, retained
// and described through the callbacks the dictionary was created with.
#pragma once

#include "Object.h"

#include <unordered_map>

struct CFDictionaryObject final : cf::Object
{
  static constexpr CFTypeID kTypeID = cf::kDictionaryType;

  CFDictionaryObject(CFAllocatorRef allocator, const CFDictionaryKeyCallBacks* keyCallBacks,
                     const CFDictionaryValueCallBacks* valueCallBacks, bool isMutable);
  ~CFDictionaryObject() override;

  bool isMutable() const { return mutable_; }
  size_t count() const { return entries_.size(); }
  // NULL for a missing key; found tells the two NULLs apart.
  const void* find(const void* key, bool* found = nullptr) const;
  // Adds the pair or replaces the value of a key present (the key kept is the first one).
  void set(const void* key, const void* value);
  void remove(const void* key);
  void clear();
  template <class F> void forEach(F&& f) const
  {
    for (const auto& [key, value] : entries_)
      f(key, value);
  }

  bool equals(const Object& other) const override;
  CFHashCode hash() const override { return entries_.size(); }
  std::string describe() const override;

private:
  struct KeyHash
  {
    const CFDictionaryKeyCallBacks* callBacks;
    size_t operator()(const void* key) const;
  };
  struct KeyEqual
  {
    const CFDictionaryKeyCallBacks* callBacks;
    bool operator()(const void* a, const void* b) const;
  };

  CFDictionaryKeyCallBacks keyCallBacks_;
  CFDictionaryValueCallBacks valueCallBacks_;
  std::unordered_map<const void*, const void*, KeyHash, KeyEqual> entries_;
  bool mutable_;
};

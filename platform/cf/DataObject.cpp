/*
 * Keeps a run of bytes in a vector behind the CFData calls. One class serves both fixed and
 * mutable data, told apart by a flag set at creation. The C functions reach the object through
 * data() to read and mutableData() to write, so a null reference, one of another type or a write
 * to fixed data changes nothing and answers zero or null.
 */
#include "DataObject.h"

#include <algorithm>
#include <cstdio>

CFDataObject::CFDataObject(CFAllocatorRef allocator, std::vector<UInt8> bytes, bool isMutable)
    : Object(kTypeID, allocator), bytes_(std::move(bytes)), mutable_(isMutable)
{
}

bool CFDataObject::equals(const Object& other) const
{
  return bytes_ == static_cast<const CFDataObject&>(other).bytes_;
}

CFHashCode CFDataObject::hash() const
{
  // Only the first 80 bytes and the length are mixed in, which bounds the cost for large data.
  // Equal data still hash alike; two runs of 100 bytes that differ only at index 90 collide and
  // are told apart by equals().
  CFHashCode h = 14695981039346656037ULL;
  for (size_t i = 0; i < std::min<size_t>(bytes_.size(), 80); ++i)
    h = (h ^ bytes_[i]) * 1099511628211ULL;
  return h ^ bytes_.size();
}

std::string CFDataObject::describe() const
{
  constexpr size_t kShown = 24;
  char head[96];
  std::snprintf(head, sizeof head, "<CFData %p>{length = %zu, bytes = 0x",
                static_cast<const void*>(this), bytes_.size());
  std::string text = head;
  for (size_t i = 0; i < std::min(bytes_.size(), kShown); ++i)
  {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", bytes_[i]);
    text += hex;
  }
  // With 30 bytes, 24 appear as 48 hex digits followed by the dots; with exactly 24 there are no
  // dots.
  if (bytes_.size() > kShown) text += "...";
  return text + "}";
}

namespace
{

const CFDataObject* data(CFDataRef ref)
{
  return cf::as<CFDataObject>(ref);
}

CFDataObject* mutableData(CFMutableDataRef ref)
{
  CFDataObject* d = cf::asMutable<CFDataObject>(ref);
  return d && d->isMutable() ? d : nullptr;
}

} // namespace

extern "C"
{

  CFTypeID CFDataGetTypeID(void)
  {
    return CFDataObject::kTypeID;
  }

  CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length)
  {
    if (length < 0 || (!bytes && length > 0)) return nullptr;
    return cf::make<CFDataObject>(allocator, std::vector<UInt8>(bytes, bytes + length), false);
  }

  CFMutableDataRef CFDataCreateMutable(CFAllocatorRef allocator, CFIndex capacity)
  {
    // The capacity is only checked for being negative; it neither reserves room nor limits growth.
    return capacity >= 0 ? cf::make<CFDataObject>(allocator, std::vector<UInt8>(), true) : nullptr;
  }

  CFIndex CFDataGetLength(CFDataRef theData)
  {
    const CFDataObject* d = data(theData);
    return d ? static_cast<CFIndex>(d->bytes().size()) : 0;
  }

  const UInt8* CFDataGetBytePtr(CFDataRef theData)
  {
    // Never NULL for a data object, so that copying its zero bytes is a valid call.
    static constexpr UInt8 kNoBytes = 0;
    const CFDataObject* d = data(theData);
    if (!d) return nullptr;
    return d->bytes().empty() ? &kNoBytes : d->bytes().data();
  }

  void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer)
  {
    const CFDataObject* d = data(theData);
    if (!d || !buffer || range.location < 0 || range.length < 0) return;
    const auto size = static_cast<CFIndex>(d->bytes().size());
    // The length is compared with what is left after the location, because adding the two could
    // overflow. With 10 bytes and location 4, a length of 6 is copied and 7 leaves the buffer
    // untouched.
    if (range.location > size || range.length > size - range.location) return;
    std::copy_n(d->bytes().begin() + range.location, range.length, buffer);
  }

  UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData)
  {
    CFDataObject* d = mutableData(theData);
    return d ? d->bytes().data() : nullptr;
  }

  void CFDataSetLength(CFMutableDataRef theData, CFIndex length)
  {
    // Added bytes are zero. Growth can move the storage, so byte pointers obtained earlier must be
    // fetched again.
    if (CFDataObject* d = mutableData(theData); d && length >= 0)
      d->bytes().resize(static_cast<size_t>(length));
  }

  void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* bytes, CFIndex length)
  {
    if (CFDataObject* d = mutableData(theData); d && bytes && length > 0)
      d->bytes().insert(d->bytes().end(), bytes, bytes + length);
  }
}

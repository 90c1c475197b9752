/*
 * Keeps an array as a vector of raw pointers and lets the array's callbacks decide what owning,
 * comparing and describing a value means. The C functions check the reference, the mutable flag
 * and the index or range, then call insert, remove and clear, which check nothing themselves. Each
 * value is retained when it goes in and released when it comes out, and the destructor empties the
 * array the same way.
 */
#include "ArrayObject.h"

#include "StringObject.h"

#include <cstdio>

namespace
{

// An array callback receives the allocator first, which CFRetain does not take, so this adapter
// drops it. releaseType does the same for CFRelease.
const void* retainType(CFAllocatorRef, const void* value)
{
  return CFRetain(value);
}

void releaseType(CFAllocatorRef, const void* value)
{
  CFRelease(value);
}

} // namespace

extern "C" const CFArrayCallBacks kCFTypeArrayCallBacks = {0, retainType, releaseType,
                                                           CFCopyDescription, CFEqual};

// The callbacks are copied, so the caller's struct may go away afterwards. Without one all
// callbacks are null: values are stored as plain pointers, never retained or released, and
// compared by address.
CFArrayObject::CFArrayObject(CFAllocatorRef allocator, const CFArrayCallBacks* callBacks,
                             bool isMutable)
    : Object(kTypeID, allocator), callBacks_(callBacks ? *callBacks : CFArrayCallBacks{}),
      mutable_(isMutable)
{
}

CFArrayObject::~CFArrayObject()
{
  clear();
}

// The index must be at most the count; the count itself appends.
void CFArrayObject::insert(size_t index, const void* value)
{
  // What the retain callback returns is stored, and it may differ from the pointer passed in.
  const void* stored = callBacks_.retain ? callBacks_.retain(allocator(), value) : value;
  values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), stored);
}

void CFArrayObject::remove(size_t index)
{
  const void* value = values_[index];
  // The slot goes before the release, so a callback that looks at the array no longer finds the
  // value. Removing index 1 from A, B, C leaves A, C and then releases B.
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
  if (callBacks_.release) callBacks_.release(allocator(), value);
}

void CFArrayObject::clear()
{
  // Taking the last value each time means that no other values have to be shifted.
  while (!values_.empty())
    remove(values_.size() - 1);
}

// The same address counts as equal without asking the callback, which also makes this work for
// arrays that have none.
bool CFArrayObject::valuesEqual(const void* a, const void* b) const
{
  return a == b || (callBacks_.equal && callBacks_.equal(a, b));
}

bool CFArrayObject::equals(const Object& other) const
{
  // The cast is unchecked, so the caller must already know that other is an array. Values are
  // compared in order with this array's equal callback; the other array's is not used.
  const auto& that = static_cast<const CFArrayObject&>(other);
  if (values_.size() != that.values_.size()) return false;
  for (size_t i = 0; i < values_.size(); ++i)
    if (!valuesEqual(values_[i], that.values_[i])) return false;
  return true;
}

std::string CFArrayObject::describe() const
{
  char line[96];
  std::snprintf(line, sizeof line, "<CFArray %p>{count = %zu, values = (\n",
                static_cast<const void*>(this), values_.size());
  std::string text = line;
  for (size_t i = 0; i < values_.size(); ++i)
  {
    std::snprintf(line, sizeof line, "\t%zu : ", i);
    text += line;
    // The callback hands over a string that is released here after copying its text. With no
    // callback, or a null result, the pointer is printed instead.
    if (CFStringRef description =
            callBacks_.copyDescription ? callBacks_.copyDescription(values_[i]) : nullptr)
    {
      text += cf::utf8Of(description);
      CFRelease(description);
    }
    else
    {
      std::snprintf(line, sizeof line, "<%p>", values_[i]);
      text += line;
    }
    text += "\n";
  }
  return text + ")}";
}

namespace
{

const CFArrayObject* array(CFArrayRef ref)
{
  return cf::as<CFArrayObject>(ref);
}

// An immutable array gives null here, which turns the changing functions below into no-ops for it.
CFArrayObject* mutableArray(CFMutableArrayRef ref)
{
  CFArrayObject* a = cf::asMutable<CFArrayObject>(ref);
  return a && a->isMutable() ? a : nullptr;
}

bool validRange(const CFArrayObject* a, CFRange range)
{
  // The length is compared with what is left after location, because location + length could
  // overflow. With 5 values, location 3 and length 2 pass, length 3 fails, and the empty range at
  // location 5 is valid.
  const auto count = static_cast<CFIndex>(a->values().size());
  return range.location >= 0 && range.length >= 0 && range.location <= count &&
         range.length <= count - range.location;
}

} // namespace

extern "C"
{

  CFTypeID CFArrayGetTypeID(void)
  {
    return CFArrayObject::kTypeID;
  }

  CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                           const CFArrayCallBacks* callBacks)
  {
    if (numValues < 0 || (!values && numValues > 0)) return nullptr;
    // The array is flagged immutable from the start; insert does not look at the flag, so it can
    // still be filled here. If creation fails, the loop is skipped and null is returned.
    CFArrayObject* a = cf::make<CFArrayObject>(allocator, callBacks, false);
    for (CFIndex i = 0; a && i < numValues; ++i)
      a->insert(static_cast<size_t>(i), values[i]);
    return a;
  }

  CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                         const CFArrayCallBacks* callBacks)
  {
    // The capacity is only checked for being negative; it neither reserves space nor limits the
    // count.
    return capacity >= 0 ? cf::make<CFArrayObject>(allocator, callBacks, true) : nullptr;
  }

  CFIndex CFArrayGetCount(CFArrayRef theArray)
  {
    const CFArrayObject* a = array(theArray);
    return a ? static_cast<CFIndex>(a->values().size()) : 0;
  }

  const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx)
  {
    const CFArrayObject* a = array(theArray);
    // The sign is tested before the cast, as a negative index would become a huge size_t.
    if (!a || idx < 0 || static_cast<size_t>(idx) >= a->values().size()) return nullptr;
    return a->values()[static_cast<size_t>(idx)];
  }

  void CFArrayGetValues(CFArrayRef theArray, CFRange range, const void** values)
  {
    const CFArrayObject* a = array(theArray);
    // A bad range leaves the buffer untouched. Otherwise it needs room for range.length pointers,
    // which are not retained for the caller.
    if (!a || !values || !validRange(a, range)) return;
    for (CFIndex i = 0; i < range.length; ++i)
      values[i] = a->values()[static_cast<size_t>(range.location + i)];
  }

  CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef theArray, CFRange range, const void* value)
  {
    const CFArrayObject* a = array(theArray);
    if (!a || !validRange(a, range)) return kCFNotFound;
    // The result counts from the start of the array, not of the range: a match at the first place
    // of a range at location 3 returns 3.
    for (CFIndex i = range.location; i < range.location + range.length; ++i)
      if (a->valuesEqual(a->values()[static_cast<size_t>(i)], value)) return i;
    return kCFNotFound;
  }

  Boolean CFArrayContainsValue(CFArrayRef theArray, CFRange range, const void* value)
  {
    return CFArrayGetFirstIndexOfValue(theArray, range, value) != kCFNotFound;
  }

  void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value)
  {
    if (CFArrayObject* a = mutableArray(theArray)) a->insert(a->values().size(), value);
  }

  void CFArrayInsertValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value)
  {
    CFArrayObject* a = mutableArray(theArray);
    // An index equal to the count is allowed and appends; removal below needs an index under the
    // count.
    if (a && idx >= 0 && static_cast<size_t>(idx) <= a->values().size())
      a->insert(static_cast<size_t>(idx), value);
  }

  void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx)
  {
    CFArrayObject* a = mutableArray(theArray);
    if (a && idx >= 0 && static_cast<size_t>(idx) < a->values().size())
      a->remove(static_cast<size_t>(idx));
  }

  void CFArrayRemoveAllValues(CFMutableArrayRef theArray)
  {
    if (CFArrayObject* a = mutableArray(theArray)) a->clear();
  }
}

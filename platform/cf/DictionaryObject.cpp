/*
 * Maps keys to values in a hash table whose hashing, comparison and ownership all go through
 * callback tables copied in at creation. The C functions resolve the reference first, then work
 * through find, set, remove and clear; changes made by callers pass mutableDictionary(), which
 * turns a fixed dictionary away. The table stores bare pointers, so each path that adds an entry
 * has to call the retain callbacks and each path that drops one the release callbacks, where they
 * are present.
 */
#include "DictionaryObject.h"

#include "StringObject.h"

#include <cstdio>
#include <vector>

namespace
{

const void* retainType(CFAllocatorRef, const void* value)
{
  return CFRetain(value);
}

void releaseType(CFAllocatorRef, const void* value)
{
  CFRelease(value);
}

// String keys are copied rather than retained: if the caller later changed a mutable string used
// as a key, its hash would no longer match the bucket it sits in and lookups would miss it. Keys
// of other types are only retained.
const void* copyStringKey(CFAllocatorRef allocator, const void* key)
{
  if (CFGetTypeID(key) == CFStringGetTypeID())
    return CFStringCreateCopy(allocator, static_cast<CFStringRef>(key));
  return CFRetain(key);
}

// Falls back to the address in angle brackets when there is no callback or it answers null. Text
// from the callback is released here because a copy callback hands its caller a reference.
std::string describeWith(CFDictionaryCopyDescriptionCallBack describe, const void* value)
{
  if (CFStringRef text = describe ? describe(value) : nullptr)
  {
    std::string utf8 = cf::utf8Of(text);
    CFRelease(text);
    return utf8;
  }
  char pointer[32];
  std::snprintf(pointer, sizeof pointer, "<%p>", value);
  return pointer;
}

} // namespace

extern "C"
{
  const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {
      0, retainType, releaseType, CFCopyDescription, CFEqual, CFHash};
  const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {
      0, copyStringKey, releaseType, CFCopyDescription, CFEqual, CFHash};
  const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, retainType, releaseType,
                                                                      CFCopyDescription, CFEqual};
}

// Has to agree with KeyEqual: keys that compare equal must hash alike. Without a hash callback the
// address is hashed, which fits comparison by address.
size_t CFDictionaryObject::KeyHash::operator()(const void* key) const
{
  return callBacks->hash ? callBacks->hash(key) : std::hash<const void*>()(key);
}

// The address test comes first, so a key always equals itself and the callback is spared. With no
// equal callback, identity is the whole test.
bool CFDictionaryObject::KeyEqual::operator()(const void* a, const void* b) const
{
  return a == b || (callBacks->equal && callBacks->equal(a, b));
}

// The hash and equality functors point at this object's own keyCallBacks_, so that member must
// stay declared before entries_ and the object must not move in memory; cf::Object forbids
// copying. A null table becomes one with no callbacks, and keys and values are then plain pointers
// that the dictionary does not own.
CFDictionaryObject::CFDictionaryObject(CFAllocatorRef allocator,
                                       const CFDictionaryKeyCallBacks* keyCallBacks,
                                       const CFDictionaryValueCallBacks* valueCallBacks,
                                       bool isMutable)
    : Object(kTypeID, allocator),
      keyCallBacks_(keyCallBacks ? *keyCallBacks : CFDictionaryKeyCallBacks{}),
      valueCallBacks_(valueCallBacks ? *valueCallBacks : CFDictionaryValueCallBacks{}),
      entries_(0, KeyHash{&keyCallBacks_}, KeyEqual{&keyCallBacks_}), mutable_(isMutable)
{
}

CFDictionaryObject::~CFDictionaryObject()
{
  clear();
}

const void* CFDictionaryObject::find(const void* key, bool* found) const
{
  const auto it = entries_.find(key);
  if (found) *found = it != entries_.end();
  return it != entries_.end() ? it->second : nullptr;
}

void CFDictionaryObject::set(const void* key, const void* value)
{
  // The new value is retained before the old one is released below. Setting the value already
  // stored could otherwise drop its last reference and leave the table holding a dead pointer.
  const void* stored = valueCallBacks_.retain ? valueCallBacks_.retain(allocator(), value) : value;
  if (auto it = entries_.find(key); it != entries_.end())
  {
    const void* old = it->second;
    it->second = stored;
    if (valueCallBacks_.release) valueCallBacks_.release(allocator(), old);
    return;
  }
  const void* storedKey = keyCallBacks_.retain ? keyCallBacks_.retain(allocator(), key) : key;
  entries_.emplace(storedKey, stored);
}

void CFDictionaryObject::remove(const void* key)
{
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  const void* oldKey = it->first;
  const void* oldValue = it->second;
  // The entry leaves the table before anything is released. Erasing may hash or compare the stored
  // key, which must still be alive then, and a release callback that looks into this dictionary
  // finds the entry gone. The key argument may be the stored key itself, so it is not used after
  // this point.
  entries_.erase(it);
  if (keyCallBacks_.release) keyCallBacks_.release(allocator(), oldKey);
  if (valueCallBacks_.release) valueCallBacks_.release(allocator(), oldValue);
}

void CFDictionaryObject::clear()
{
  // The pairs are set aside and the table emptied first, so that release callbacks run against an
  // already empty dictionary instead of one being iterated.
  std::vector<std::pair<const void*, const void*>> removed(entries_.begin(), entries_.end());
  entries_.clear();
  for (const auto& [key, value] : removed)
  {
    if (keyCallBacks_.release) keyCallBacks_.release(allocator(), key);
    if (valueCallBacks_.release) valueCallBacks_.release(allocator(), value);
  }
}

// Keys are unique, so with equal counts it is enough to find every key of this side in the other.
// The found flag matters for null values: {a: NULL} and {b: NULL} both yield null for a, yet
// differ. Values are compared with this side's callback, or by address alone when it has none.
bool CFDictionaryObject::equals(const Object& other) const
{
  const auto& that = static_cast<const CFDictionaryObject&>(other);
  if (entries_.size() != that.entries_.size()) return false;
  for (const auto& [key, value] : entries_)
  {
    bool found = false;
    const void* otherValue = that.find(key, &found);
    if (!found || !(value == otherValue ||
                    (valueCallBacks_.equal && valueCallBacks_.equal(value, otherValue))))
      return false;
  }
  return true;
}

std::string CFDictionaryObject::describe() const
{
  char head[96];
  std::snprintf(head, sizeof head, "<CFDictionary %p>{count = %zu, entries =>\n",
                static_cast<const void*>(this), entries_.size());
  std::string text = head;
  // Appended piece by piece: GCC 12 misreads `"literal" + std::string` when optimizing and
  // reports an overlapping copy (-Wrestrict) that cannot happen.
  for (const auto& [key, value] : entries_)
  {
    text += '\t';
    text += describeWith(keyCallBacks_.copyDescription, key);
    text += " : ";
    text += describeWith(valueCallBacks_.copyDescription, value);
    text += '\n';
  }
  text += '}';
  return text;
}

namespace
{

const CFDictionaryObject* dictionary(CFDictionaryRef ref)
{
  return cf::as<CFDictionaryObject>(ref);
}

CFDictionaryObject* mutableDictionary(CFMutableDictionaryRef ref)
{
  CFDictionaryObject* d = cf::asMutable<CFDictionaryObject>(ref);
  return d && d->isMutable() ? d : nullptr;
}

} // namespace

extern "C"
{

  CFTypeID CFDictionaryGetTypeID(void)
  {
    return CFDictionaryObject::kTypeID;
  }

  CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys,
                                     const void** values, CFIndex numValues,
                                     const CFDictionaryKeyCallBacks* keyCallBacks,
                                     const CFDictionaryValueCallBacks* valueCallBacks)
  {
    if (numValues < 0 || ((!keys || !values) && numValues > 0)) return nullptr;
    CFDictionaryObject* d =
        cf::make<CFDictionaryObject>(allocator, keyCallBacks, valueCallBacks, false);
    // Calls set() on the object directly, since the mutability check would refuse a fixed
    // dictionary. Repeated keys collapse: keys A, A with values 1, 2 give one entry holding the
    // first A and the value 2.
    for (CFIndex i = 0; d && i < numValues; ++i)
      d->set(keys[i], values[i]);
    return d;
  }

  CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                                   const CFDictionaryValueCallBacks* valueCallBacks)
  {
    if (capacity < 0) return nullptr;
    return cf::make<CFDictionaryObject>(allocator, keyCallBacks, valueCallBacks, true);
  }

  CFIndex CFDictionaryGetCount(CFDictionaryRef theDict)
  {
    const CFDictionaryObject* d = dictionary(theDict);
    return d ? static_cast<CFIndex>(d->count()) : 0;
  }

  // The value is returned without a retain, so it is only sure to last while the dictionary holds
  // it. Null means either a missing key or a stored null; CFDictionaryGetValueIfPresent separates
  // them.
  const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key)
  {
    const CFDictionaryObject* d = dictionary(theDict);
    return d ? d->find(key) : nullptr;
  }

  Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key,
                                        const void** value)
  {
    const CFDictionaryObject* d = dictionary(theDict);
    if (!d) return false;
    bool found = false;
    const void* v = d->find(key, &found);
    if (found && value) *value = v;
    return found;
  }

  Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key)
  {
    return CFDictionaryGetValueIfPresent(theDict, key, nullptr);
  }

  // Each array given needs room for CFDictionaryGetCount entries, as no size is passed to check
  // against. Index i of both arrays belongs to the same pair; the order is that of the hash table.
  void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values)
  {
    const CFDictionaryObject* d = dictionary(theDict);
    if (!d) return;
    size_t i = 0;
    d->forEach(
        [&](const void* key, const void* value)
        {
          if (keys) keys[i] = key;
          if (values) values[i] = value;
          ++i;
        });
  }

  void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value)
  {
    if (CFDictionaryObject* d = mutableDictionary(theDict)) d->set(key, value);
  }

  void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key)
  {
    if (CFDictionaryObject* d = mutableDictionary(theDict)) d->remove(key);
  }

  void CFDictionaryRemoveAllValues(CFMutableDictionaryRef theDict)
  {
    if (CFDictionaryObject* d = mutableDictionary(theDict)) d->clear();
  }
}

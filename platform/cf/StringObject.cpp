/*
 * Implements CFString as an object that holds its text twice, as UTF-16 for lengths, indexing and
 * comparison and as UTF-8 for handing out C strings. Constructors and append keep the two in step.
 * The C functions first turn a reference into a CFStringObject, through a second helper that also
 * demands mutability when they modify it, and answer with a null, zero or empty result or do
 * nothing when that fails. Creation from encoded bytes goes through cf::decode, and constant
 * strings come from a mutex-guarded table that is keyed by content.
 */
#include "StringObject.h"

#include "Encoding.h"
#include "ProcessLifetime.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

// utf8_ is computed from the member utf16_, as the parameter has been moved from by then. This
// relies on utf16_ being declared before utf8_ in the class.
CFStringObject::CFStringObject(CFAllocatorRef allocator, std::u16string text, bool isMutable)
    : Object(kTypeID, allocator), utf16_(std::move(text)), utf8_(cf::utf8FromUtf16(utf16_)),
      mutable_(isMutable)
{
}

// Used for the entries of the constant table, which are immutable and built with the immortal tag
// instead of an allocator.
CFStringObject::CFStringObject(ConstantTag, std::u16string text)
    : Object(kTypeID, ImmortalTag{}), utf16_(std::move(text)), utf8_(cf::utf8FromUtf16(utf16_)),
      mutable_(false)
{
}

void CFStringObject::append(std::u16string_view text)
{
  utf16_.append(text);
  // The whole text is encoded again, not just the new part, because a surrogate pair may arrive in
  // two appends and its halves must be seen together. The old UTF-8 buffer may be replaced, so
  // pointers from CFStringGetCStringPtr do not outlive an append.
  utf8_ = cf::utf8FromUtf16(utf16_);
}

bool CFStringObject::equals(const Object& other) const
{
  // The cast is unchecked: callers must compare only objects of the same type.
  return utf16_ == static_cast<const CFStringObject&>(other).utf16_;
}

CFHashCode CFStringObject::hash() const
{
  // FNV-1a, taken over 16-bit units instead of bytes. It depends on the text alone, so equal
  // strings hash alike whether mutable or not, and an append changes the hash of a string.
  CFHashCode h = 14695981039346656037ULL;
  for (char16_t unit : utf16_)
    h = (h ^ unit) * 1099511628211ULL;
  return h;
}

namespace cf
{

// Returns NULL when the bytes do not convert to UTF-16; otherwise the caller owns the new
// immutable string.
CFStringRef createString(CFAllocatorRef allocator, std::string_view utf8)
{
  auto text = utf16FromUtf8(utf8);
  return text ? make<CFStringObject>(allocator, std::move(*text), false) : nullptr;
}

std::string utf8Of(CFStringRef string)
{
  const CFStringObject* s = as<CFStringObject>(string);
  return s ? s->utf8() : std::string();
}

} // namespace cf

namespace
{

const CFStringObject* string(CFStringRef ref)
{
  return cf::as<CFStringObject>(ref);
}

CFStringObject* mutableString(CFMutableStringRef ref)
{
  CFStringObject* s = cf::asMutable<CFStringObject>(ref);
  // An immutable string gives null here, which makes the append functions leave it alone.
  return s && s->isMutable() ? s : nullptr;
}

CFStringRef make(CFAllocatorRef allocator, std::optional<std::u16string> text)
{
  return text ? cf::make<CFStringObject>(allocator, std::move(*text), false) : nullptr;
}

bool validRange(const std::u16string& text, CFRange range)
{
  // The order of the tests matters: once location is known to be within the text, the subtraction
  // cannot wrap, and location + length is never computed, so it cannot overflow. In a text of 5
  // units, location 3 allows length 2 but not 3.
  return range.location >= 0 && range.length >= 0 &&
         static_cast<size_t>(range.location) <= text.size() &&
         static_cast<size_t>(range.length) <= text.size() - static_cast<size_t>(range.location);
}

char16_t foldCase(char16_t unit)
{
  // Covers ASCII and the Latin-1 capitals, which lie 0x20 below their small letters. 0xD7 is the
  // multiplication sign, and adding 0x20 would turn it into the division sign.
  if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7))
    return static_cast<char16_t>(unit + 0x20);
  return unit;
}

bool isDigit(char16_t unit)
{
  return unit >= u'0' && unit <= u'9';
}

// Compares the digit runs at a[i] and b[j] by value and moves past them.
int compareNumbers(const std::u16string& a, size_t& i, const std::u16string& b, size_t& j)
{
  auto skipZeros = [](const std::u16string& s, size_t& k)
  {
    // Stops in front of the last digit, so "000" keeps one zero and still counts as a number.
    while (k + 1 < s.size() && s[k] == u'0' && isDigit(s[k + 1]))
      ++k;
  };
  skipZeros(a, i);
  skipZeros(b, j);
  size_t endA = i, endB = j;
  while (endA < a.size() && isDigit(a[endA]))
    ++endA;
  while (endB < b.size() && isDigit(b[endB]))
    ++endB;
  int result = 0;
  // Without leading zeros the longer run is the larger number: "10" beats "9" on length alone.
  // Nothing is converted to an integer, so runs of any length compare without overflow.
  if (endA - i != endB - j)
    result = endA - i < endB - j ? -1 : 1;
  else
  {
    // For runs of equal length, the order of the digits is the order of the values.
    const int c = a.compare(i, endA - i, b, j, endB - j);
    result = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  i = endA;
  j = endB;
  return result;
}

CFComparisonResult compare(const std::u16string& a, const std::u16string& b,
                           CFStringCompareFlags flags)
{
  const bool fold = flags & kCFCompareCaseInsensitive;
  const bool numeric = flags & kCFCompareNumerically;
  // Two indices are needed because equal numbers can differ in length: after "007" against "7", i
  // has moved by three and j by one.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
  {
    if (numeric && isDigit(a[i]) && isDigit(b[j]))
    {
      // A difference between numbers decides the result at once; equal runs have been skipped and
      // the loop goes on behind them.
      if (int c = compareNumbers(a, i, b, j)) return c;
      continue;
    }
    const char16_t x = fold ? foldCase(a[i]) : a[i];
    const char16_t y = fold ? foldCase(b[j]) : b[j];
    if (x != y) return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
    ++i;
    ++j;
  }
  // One text has run out. The one with units left is the greater, so "ab" sorts after "a".
  if (i < a.size()) return kCFCompareGreaterThan;
  if (j < b.size()) return kCFCompareLessThan;
  return kCFCompareEqualTo;
}

} // namespace

extern "C"
{

  // Equal contents yield the same object, made on first use. Entries are not removed, and each
  // object sits behind a unique_ptr, so the returned pointer stays valid while the map grows.
  CFStringRef __CFStringMakeConstantString(const char* cStr)
  {
    struct Constants
    {
      std::mutex mutex;
      // std::less<> allows a lookup by string_view without building a std::string for each call.
      std::map<std::string, std::unique_ptr<CFStringObject>, std::less<>> strings;
    };
    if (!cStr) return nullptr;
    auto& [mutex, constants] = cf::processLifetime<Constants>();
    // Held across both the search and the insertion, so that two threads cannot create the same
    // constant twice.
    std::lock_guard lock(mutex);
    const std::string_view key(cStr);
    if (auto it = constants.find(key); it != constants.end()) return it->second.get();
    auto text = cf::utf16FromUtf8(key);
    if (!text) return nullptr;
    auto constant = std::make_unique<CFStringObject>(CFStringObject::ConstantTag{}, *text);
    return constants.emplace(key, std::move(constant)).first->second.get();
  }

  CFTypeID CFStringGetTypeID(void)
  {
    return CFStringObject::kTypeID;
  }

  CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                        CFStringEncoding encoding)
  {
    return cStr ? make(alloc, cf::decode(cStr, encoding)) : nullptr;
  }

  CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                      CFStringEncoding encoding, Boolean)
  {
    // NULL bytes are accepted with a count of zero and give an empty string. The negative check
    // must come before the cast to size_t, which would turn -1 into a huge length.
    if (numBytes < 0 || (!bytes && numBytes > 0)) return nullptr;
    const std::string_view view(reinterpret_cast<const char*>(bytes),
                                static_cast<size_t>(numBytes));
    return make(alloc, cf::decode(view, encoding));
  }

  CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars,
                                           CFIndex numChars)
  {
    if (numChars < 0 || (!chars && numChars > 0)) return nullptr;
    std::u16string text(static_cast<size_t>(numChars), u'\0');
    std::copy_n(chars, numChars, text.begin());
    return make(alloc, std::move(text));
  }

  CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString)
  {
    const CFStringObject* s = string(theString);
    if (!s) return nullptr;
    // An immutable string can be shared, so with no allocator given a copy is just one more
    // reference. A mutable one needs a real copy, or later appends would show through it.
    if (!s->isMutable() && !alloc) return static_cast<CFStringRef>(CFRetain(theString));
    return make(alloc, s->utf16());
  }

  CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength)
  {
    // maxLength is only checked for being negative; it is not stored and does not limit later
    // appends.
    return maxLength >= 0 ? cf::make<CFStringObject>(alloc, std::u16string(), true) : nullptr;
  }

  CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef alloc, CFIndex maxLength,
                                               CFStringRef theString)
  {
    const CFStringObject* s = string(theString);
    return s && maxLength >= 0 ? cf::make<CFStringObject>(alloc, s->utf16(), true) : nullptr;
  }

  void CFStringAppend(CFMutableStringRef theString, CFStringRef appendedString)
  {
    CFStringObject* target = mutableString(theString);
    const CFStringObject* source = string(appendedString);
    // The temporary copy keeps the source text intact while the target grows, which matters when a
    // string is appended to itself.
    if (target && source) target->append(std::u16string(source->utf16()));
  }

  void CFStringAppendCString(CFMutableStringRef theString, const char* cStr,
                             CFStringEncoding encoding)
  {
    CFStringObject* target = mutableString(theString);
    if (!target || !cStr) return;
    if (auto text = cf::decode(cStr, encoding)) target->append(*text);
  }

  CFIndex CFStringGetLength(CFStringRef theString)
  {
    const CFStringObject* s = string(theString);
    return s ? static_cast<CFIndex>(s->utf16().size()) : 0;
  }

  UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx)
  {
    const CFStringObject* s = string(theString);
    // 0 is also a possible unit of the text, so callers that must tell the two apart should check
    // the index against the length.
    if (!s || idx < 0 || static_cast<size_t>(idx) >= s->utf16().size()) return 0;
    return s->utf16()[static_cast<size_t>(idx)];
  }

  void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar* buffer)
  {
    const CFStringObject* s = string(theString);
    if (s && buffer && validRange(s->utf16(), range))
      std::copy_n(s->utf16().begin() + range.location, range.length, buffer);
  }

  Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                             CFStringEncoding encoding)
  {
    if (!buffer || bufferSize <= 0) return false;
    // Set before anything can fail, so that a false result leaves an empty C string in the buffer.
    buffer[0] = '\0';
    const CFStringObject* s = string(theString);
    if (!s) return false;
    auto bytes = cf::encode(s->utf16(), encoding);
    // The test is >= because the terminator needs a byte too: 5 encoded bytes do not fit in a
    // buffer of 5 but do in 6.
    if (!bytes || static_cast<CFIndex>(bytes->size()) >= bufferSize) return false;
    std::memcpy(buffer, bytes->c_str(), bytes->size() + 1);
    return true;
  }

  // The pointer leads into the object's own UTF-8 text, so it must not be freed and is valid only
  // while the string lives unchanged.
  const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding)
  {
    const CFStringObject* s = string(theString);
    if (!s) return nullptr;
    if (encoding == kCFStringEncodingUTF8) return s->utf8().c_str();
    // Below 0x80 the UTF-8 and ASCII bytes are the same, so the stored UTF-8 can serve for ASCII
    // when no unit is higher.
    const bool ascii = std::all_of(s->utf16().begin(), s->utf16().end(),
                                   [](char16_t unit) { return unit < 0x80; });
    return encoding == kCFStringEncodingASCII && ascii ? s->utf8().c_str() : nullptr;
  }

  CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
  {
    switch (encoding)
    {
    case kCFStringEncodingUTF8:
      // A single unit needs at most three bytes in UTF-8; a surrogate pair needs four for its two
      // units, which is less than the six allowed. The terminator is not included.
      return length * 3;
    case kCFStringEncodingASCII:
    case kCFStringEncodingISOLatin1:
      return length;
    default:
      return kCFNotFound;
    }
  }

  CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                     CFStringCompareFlags compareOptions)
  {
    // Stands in for a reference that is not a string, so NULL compares equal to an empty string
    // and less than other text.
    static const std::u16string empty;
    const CFStringObject* a = string(theString1);
    const CFStringObject* b = string(theString2);
    return compare(a ? a->utf16() : empty, b ? b->utf16() : empty, compareOptions);
  }
}

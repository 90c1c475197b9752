/*
 * Implements an immutable string that keeps its text both as UTF-8 and as UTF-16. Comparison,
 * hashing, splitting and path handling use the UTF-8 form, while indices and ranges count UTF-16
 * units. New strings are made through fromUTF8 or initWithUTF8String, which decode the text and
 * refuse malformed input, so the two forms agree. Path methods build on TrimmedPath and return new
 * autoreleased strings.
 */
#include "Foundation/NSString.h"

#include "Foundation/NSArray.h"
#include "Foundation/NSCharacterSet.h"
#include "Foundation/NSPathUtilities.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>

namespace
{

// UTF-8 to UTF-16; nothing for malformed input (overlong forms, surrogates, truncation).
std::optional<std::u16string> DecodeUTF8(const std::string& text)
{
  std::u16string out;
  for (std::size_t i = 0; i < text.size();)
  {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    int extra = 0;
    // The lead byte gives the sequence length and its first bits; each following byte adds six
    // more. E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    if (byte < 0x80)
      cp = byte;
    else if ((byte & 0xE0) == 0xC0)
      cp = byte & 0x1F, extra = 1;
    else if ((byte & 0xF0) == 0xE0)
      cp = byte & 0x0F, extra = 2;
    else if ((byte & 0xF8) == 0xF0)
      cp = byte & 0x07, extra = 3;
    else
      return std::nullopt;
    // i + extra is the last byte the sequence needs, so this keeps the loop below from reading
    // past the end.
    if (i + extra >= text.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k)
    {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    if (cp >= 0x10000)
    {
      // Code points above 0xFFFF become a surrogate pair. 0x1F600 leaves 0xF600, whose upper bits
      // give 0xD83D and lower ten bits 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
    else
      out.push_back(static_cast<char16_t>(cp));
    i += extra + 1;
  }
  return out;
}

std::string Lowered(const std::string& text)
{
  std::string out = text;
  // The cast to unsigned char matters: std::tolower is undefined for the negative values that
  // bytes above 0x7F may have as plain char.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

NSComparisonResult Compare(const std::string& a, const std::string& b)
{
  // Compares bytes, which for UTF-8 is also the order of code points.
  int order = a.compare(b);
  return order < 0 ? NSOrderedAscending : order > 0 ? NSOrderedDescending : NSOrderedSame;
}

// The path without trailing slashes, keeping a lone "/".
std::string TrimmedPath(const std::string& path)
{
  std::string out = path;
  while (out.size() > 1 && out.back() == '/')
    out.pop_back();
  return out;
}

} // namespace

NS_IMPLEMENT_CLASS(NSString, "NSString")

NSString* NSString::fromUTF8(std::string text)
{
  std::optional<std::u16string> utf16 = DecodeUTF8(text);
  // Callers get null for malformed text, so the result needs a check when the bytes come from
  // outside.
  if (!utf16) return nullptr;
  auto* result = alloc();
  result->mUTF8 = std::move(text);
  result->mUTF16 = std::move(*utf16);
  return NSAutoreleased(result);
}

NSString* NSString::stringWithUTF8String(const char* text)
{
  return text != nullptr ? fromUTF8(text) : nullptr;
}

NSString* NSString::string()
{
  return fromUTF8({});
}

NSString* NSString::stringWithString(NSString* other)
{
  return other != nullptr ? fromUTF8(other->mUTF8) : nullptr;
}

NSString* NSString::constant(const char* text)
{
  NSString* result = alloc()->initWithUTF8String(text);
  // Constants live in globals for the whole run, so releases must not free them.
  result->makeImmortal();
  return result;
}

NSString* NSString::initWithUTF8String(const char* text)
{
  std::optional<std::u16string> utf16 = DecodeUTF8(text != nullptr ? text : "");
  if (text == nullptr || !utf16)
  {
    // On failure the object releases itself, so callers must use the returned pointer and not the
    // one they called this on.
    release();
    return nullptr;
  }
  mUTF8 = text;
  mUTF16 = std::move(*utf16);
  return this;
}

unichar NSString::characterAtIndex(NSUInteger index) const
{
  if (index >= mUTF16.size()) std::abort();
  return mUTF16[index];
}

bool NSString::isEqualToString(const NSString* other) const
{
  return other != nullptr && other->mUTF8 == mUTF8;
}

NSComparisonResult NSString::compare(const NSString* other) const
{
  return Compare(mUTF8, other != nullptr ? other->mUTF8 : std::string());
}

NSComparisonResult NSString::caseInsensitiveCompare(const NSString* other) const
{
  return Compare(Lowered(mUTF8), Lowered(other != nullptr ? other->mUTF8 : std::string()));
}

bool NSString::hasPrefix(const NSString* prefix) const
{
  // An empty prefix counts as no match, as does an empty search string in rangeOfString.
  return prefix != nullptr && !prefix->mUTF8.empty() && mUTF8.starts_with(prefix->mUTF8);
}

NSRange NSString::rangeOfString(const NSString* other) const
{
  if (other == nullptr || other->mUTF16.empty()) return {static_cast<NSUInteger>(NSNotFound), 0};
  std::size_t at = mUTF16.find(other->mUTF16);
  if (at == std::u16string::npos) return {static_cast<NSUInteger>(NSNotFound), 0};
  return {at, other->mUTF16.size()};
}

NSRange NSString::rangeOfCharacterFromSet(const NSCharacterSet* set) const
{
  for (NSUInteger i = 0; set != nullptr && i < mUTF16.size(); ++i)
    if (set->characterIsMember(mUTF16[i])) return {i, 1};
  return {static_cast<NSUInteger>(NSNotFound), 0};
}

int NSString::intValue() const
{
  long long value = std::strtoll(mUTF8.c_str(), nullptr, 10);
  // Values outside int are pinned to its limits: "3000000000" gives 2147483647. Text without a
  // leading number gives 0.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double NSString::doubleValue() const
{
  return std::strtod(mUTF8.c_str(), nullptr);
}

NSString* NSString::stringByAppendingString(const NSString* other) const
{
  return fromUTF8(mUTF8 + (other != nullptr ? other->mUTF8 : std::string()));
}

NSArray<NSString>* NSString::componentsSeparatedByString(const NSString* separator) const
{
  auto* parts = NSMutableArray<NSString>::array();
  const std::string& sep = separator != nullptr ? separator->mUTF8 : std::string();
  std::size_t start = 0;
  // Neighbouring separators give empty parts: "a,,b" split at "," is "a", "", "b". A null or empty
  // separator skips the loop and gives the whole string as one part. Cutting at a valid UTF-8
  // separator cannot split a character, so the parts decode again.
  for (std::size_t at; !sep.empty() && (at = mUTF8.find(sep, start)) != std::string::npos;
       start = at + sep.size())
    parts->addObject(fromUTF8(mUTF8.substr(start, at - start)));
  parts->addObject(fromUTF8(mUTF8.substr(start)));
  return parts;
}

NSString* NSString::lastPathComponent() const
{
  std::string path = TrimmedPath(mUTF8);
  // The root is its own last component; elsewhere trailing slashes do not count, so "/a/b/" gives
  // "b".
  if (path == "/") return fromUTF8(path);
  std::size_t slash = path.rfind('/');
  return fromUTF8(slash == std::string::npos ? path : path.substr(slash + 1));
}

NSString* NSString::pathExtension() const
{
  std::string last = lastPathComponent()->mUTF8;
  std::size_t dot = last.rfind('.');
  // A dot at the start marks a hidden name, not an extension: ".profile" gives "", "a.tar.gz"
  // gives "gz".
  return fromUTF8(dot == std::string::npos || dot == 0 ? std::string() : last.substr(dot + 1));
}

NSString* NSString::stringByDeletingPathExtension() const
{
  std::string path = TrimmedPath(mUTF8);
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // The dot must lie inside the last component and not at its start. In "/a.b/c" the dot at 2
  // comes before the name at 5, so the path is kept.
  if (dot == std::string::npos || dot <= nameStart) return fromUTF8(path);
  return fromUTF8(path.substr(0, dot));
}

NSString* NSString::stringByDeletingLastPathComponent() const
{
  std::string path = TrimmedPath(mUTF8);
  std::size_t slash = path.rfind('/');
  // "b" alone gives an empty string, "/a" gives "/", and "/a/b" gives "/a".
  if (slash == std::string::npos) return string();
  if (slash == 0) return fromUTF8("/");
  return fromUTF8(path.substr(0, slash));
}

NSString* NSString::stringByAppendingPathComponent(const NSString* component) const
{
  std::string path = TrimmedPath(mUTF8);
  std::string part = component != nullptr ? component->mUTF8 : std::string();
  // Slashes are dropped on both sides of the joint and one is put back, so "/a/" and "/b" give
  // "/a/b". If one side is empty the other is returned without a slash.
  while (!part.empty() && part.front() == '/')
    part.erase(part.begin());
  if (path.empty()) return fromUTF8(part);
  if (part.empty()) return fromUTF8(path);
  return fromUTF8(path == "/" ? "/" + part : path + "/" + part);
}

NSString* NSString::stringByExpandingTildeInPath() const
{
  // Expands "~" alone or before a slash; a form such as "~name" comes back as it is.
  if (mUTF8 != "~" && !mUTF8.starts_with("~/")) return fromUTF8(mUTF8);
  return fromUTF8(NSHomeDirectory()->mUTF8 + mUTF8.substr(1));
}

NSString* NSString::copy()
{
  // Since the text does not change once set, a copy can share the object. The caller still owns a
  // reference and must release it.
  return static_cast<NSString*>(retain());
}

bool NSString::isEqual(const NSObject* other) const
{
  auto* string = dynamic_cast<const NSString*>(other);
  return string != nullptr && isEqualToString(string);
}

NSUInteger NSString::hash() const
{
  // Hashes the same bytes that isEqualToString compares, so equal strings have equal hashes.
  return std::hash<std::string>{}(mUTF8);
}

NSString* NSString::description() const
{
  // A string describes itself, and no new reference is handed out.
  return const_cast<NSString*>(this);
}

#include "PropertyList.h"

#include "ArrayObject.h"
#include "BooleanObject.h"
#include "DataObject.h"
#include "DateObject.h"
#include "DictionaryObject.h"
#include "Encoding.h"
#include "ErrorObject.h"
#include "NumberObject.h"
#include "StringObject.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Deeper nesting than any real property list; a bound so that hostile input cannot exhaust the
// stack of the recursive conversions.
constexpr int kMaxDepth = 512;

struct NodeDeleter
{
  void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<std::remove_pointer_t<plist_t>, NodeDeleter>;

struct Owned
{
  CFTypeRef ref = nullptr;
  Owned() = default;
  explicit Owned(CFTypeRef r) : ref(r) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { CFRelease(ref); }
  CFTypeRef take() { return std::exchange(ref, nullptr); }
};

struct Reader
{
  CFAllocatorRef allocator;
  bool mutableContainers;
  bool mutableLeaves;

  CFTypeRef convert(plist_t node, int depth) const
  {
    if (depth > kMaxDepth) return nullptr;
    switch (plist_get_node_type(node))
    {
    case PLIST_BOOLEAN:
    {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return value ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_UINT:
    {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      const auto signedValue = static_cast<int64_t>(value);
      return CFNumberCreate(allocator, kCFNumberSInt64Type, &signedValue);
    }
    case PLIST_REAL:
    {
      double value = 0;
      plist_get_real_val(node, &value);
      return CFNumberCreate(allocator, kCFNumberFloat64Type, &value);
    }
    case PLIST_STRING:
    {
      uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      if (!text) return nullptr;
      auto utf16 = cf::utf16FromUtf8(std::string_view(text, length));
      return utf16 ? cf::make<CFStringObject>(allocator, std::move(*utf16), mutableLeaves)
                   : nullptr;
    }
    case PLIST_DATA:
    {
      uint64_t length = 0;
      const auto* bytes = reinterpret_cast<const UInt8*>(plist_get_data_ptr(node, &length));
      std::vector<UInt8> copy(bytes, bytes + (bytes ? length : 0));
      return cf::make<CFDataObject>(allocator, std::move(copy), mutableLeaves);
    }
    case PLIST_DATE:
    {
      int32_t seconds = 0, microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      return CFDateCreate(allocator, seconds + microseconds / 1e6);
    }
    case PLIST_ARRAY:
      return convertArray(node, depth);
    case PLIST_DICT:
      return convertDictionary(node, depth);
    default:
      return nullptr;
    }
  }

  CFTypeRef convertArray(plist_t node, int depth) const
  {
    Owned array(cf::make<CFArrayObject>(allocator, &kCFTypeArrayCallBacks, mutableContainers));
    auto* a = cf::asMutable<CFArrayObject>(array.ref);
    if (!a) return nullptr;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i)
    {
      Owned item(convert(plist_array_get_item(node, i), depth + 1));
      if (!item.ref) return nullptr;
      a->insert(a->values().size(), item.ref);
    }
    return array.take();
  }

  CFTypeRef convertDictionary(plist_t node, int depth) const
  {
    Owned dict(cf::make<CFDictionaryObject>(allocator, &kCFTypeDictionaryKeyCallBacks,
                                            &kCFTypeDictionaryValueCallBacks, mutableContainers));
    auto* d = cf::asMutable<CFDictionaryObject>(dict.ref);
    if (!d) return nullptr;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    const std::unique_ptr<void, decltype(&std::free)> iterOwner(iter, &std::free);
    while (true)
    {
      char* rawKey = nullptr;
      plist_t value = nullptr;
      plist_dict_next_item(node, iter, &rawKey, &value);
      const std::unique_ptr<char, decltype(&std::free)> keyText(rawKey, &std::free);
      if (!value) break;
      Owned key(keyText ? cf::createString(allocator, keyText.get()) : nullptr);
      Owned item(convert(value, depth + 1));
      if (!key.ref || !item.ref) return nullptr;
      d->set(key.ref, item.ref);
    }
    return dict.take();
  }
};

struct Writer
{
  std::vector<const void*> path; // containers being converted, to refuse cycles
  std::string problem;

  Node fail(const char* what)
  {
    problem = what;
    return nullptr;
  }

  Node convert(CFTypeRef ref)
  {
    if (path.size() > static_cast<size_t>(kMaxDepth)) return fail("nesting too deep");
    if (const auto* s = cf::as<CFStringObject>(ref))
      return Node(plist_new_string(s->utf8().c_str()));
    if (const auto* n = cf::as<CFNumberObject>(ref))
      return Node(n->isFloat() ? plist_new_real(n->real())
                               : plist_new_uint(static_cast<uint64_t>(n->integer())));
    if (const auto* b = cf::as<CFBooleanObject>(ref)) return Node(plist_new_bool(b->value()));
    if (const auto* d = cf::as<CFDataObject>(ref))
      return Node(
          plist_new_data(reinterpret_cast<const char*>(d->bytes().data()), d->bytes().size()));
    if (const auto* date = cf::as<CFDateObject>(ref)) return convertDate(date->time());
    if (std::find(path.begin(), path.end(), ref) != path.end())
      return fail("a container holds itself");
    if (const auto* a = cf::as<CFArrayObject>(ref)) return convertArray(*a);
    if (const auto* d = cf::as<CFDictionaryObject>(ref)) return convertDictionary(*d);
    return fail("property lists cannot contain objects of this type");
  }

  Node convertDate(CFAbsoluteTime time)
  {
    const double seconds = std::floor(time);
    if (!(seconds >= std::numeric_limits<int32_t>::min() &&
          seconds <= std::numeric_limits<int32_t>::max()))
      return fail("date out of range");
    const auto microseconds = static_cast<int32_t>(std::lround((time - seconds) * 1e6));
    return Node(plist_new_date(static_cast<int32_t>(seconds), microseconds));
  }

  Node convertArray(const CFArrayObject& array)
  {
    path.push_back(&array);
    Node node(plist_new_array());
    for (const void* value : array.values())
    {
      Node item = convert(value);
      if (!item) return nullptr;
      plist_array_append_item(node.get(), item.release());
    }
    path.pop_back();
    return node;
  }

  Node convertDictionary(const CFDictionaryObject& dict)
  {
    std::vector<std::pair<const CFStringObject*, const void*>> entries;
    bool keysAreStrings = true;
    dict.forEach(
        [&](const void* key, const void* value)
        {
          const auto* s = cf::as<CFStringObject>(key);
          keysAreStrings = keysAreStrings && s;
          entries.emplace_back(s, value);
        });
    if (!keysAreStrings) return fail("dictionary keys must be strings");
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first->utf16() < b.first->utf16(); });
    path.push_back(&dict);
    Node node(plist_new_dict());
    for (const auto& [key, value] : entries)
    {
      Node item = convert(value);
      if (!item) return nullptr;
      plist_dict_set_item(node.get(), key->utf8().c_str(), item.release());
    }
    path.pop_back();
    return node;
  }
};

bool isBinary(std::string_view bytes)
{
  return bytes.starts_with("bplist00");
}

// libplist aborts on a dictionary key that holds a NUL character (its key accessors assert),
// and its interface gives no length-safe way to read a key. CoreFoundation would keep such a
// key whole; since it cannot be read whole through libplist, a binary list holding one is
// refused as malformed, checked on the bytes before libplist parses them. A list whose object
// table cannot be followed is refused too: it is malformed in any reader.
class BinaryKeyCheck
{
public:
  explicit BinaryKeyCheck(std::string_view bytes) : mBytes(bytes) {}

  bool keysAreReadable() const
  {
    constexpr std::size_t kHeader = 8, kTrailer = 32;
    const std::size_t n = mBytes.size();
    if (n < kHeader + kTrailer) return true; // too short for libplist to parse at all
    const std::size_t trailer = n - kTrailer;
    const auto offsetSize = byteAt(trailer + 6), refSize = byteAt(trailer + 7);
    const auto objects = read(trailer + 8, 8), table = read(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || !objects || !table ||
        *table > trailer || *objects > (trailer - *table) / offsetSize)
      return false;
    const Layout layout{static_cast<std::size_t>(*table), offsetSize, refSize,
                        static_cast<std::size_t>(*objects)};
    // Each key object is read once, however many dictionaries name it.
    std::vector<bool> keyChecked(layout.objects);
    for (std::size_t i = 0; i < layout.objects; ++i)
      if (!dictionaryKeysAreReadable(layout, i, keyChecked)) return false;
    return true;
  }

private:
  struct Layout
  {
    std::size_t table;
    std::size_t offsetSize;
    std::size_t refSize;
    std::size_t objects;
  };

  std::size_t byteAt(std::size_t pos) const { return static_cast<unsigned char>(mBytes[pos]); }

  // The big-endian unsigned integer of `size` bytes at pos, if it lies inside the data.
  std::optional<uint64_t> read(std::size_t pos, std::size_t size) const
  {
    if (pos > mBytes.size() || size > mBytes.size() - pos) return std::nullopt;
    uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value = value << 8 | byteAt(pos + i);
    return value;
  }

  std::optional<std::size_t> objectOffset(const Layout& layout, uint64_t ref) const
  {
    if (ref >= layout.objects) return std::nullopt;
    const auto offset =
        read(layout.table + static_cast<std::size_t>(ref) * layout.offsetSize, layout.offsetSize);
    if (!offset || *offset >= mBytes.size()) return std::nullopt;
    return static_cast<std::size_t>(*offset);
  }

  // An object's element count (the low nibble, or the integer object after the marker when
  // the nibble is 15) and the position of its contents.
  std::optional<std::pair<uint64_t, std::size_t>> countAndStart(std::size_t offset) const
  {
    const std::size_t nibble = byteAt(offset) & 0x0F;
    if (nibble != 0x0F) return std::pair<uint64_t, std::size_t>{nibble, offset + 1};
    const auto marker = read(offset + 1, 1);
    if (!marker || (*marker & 0xF0) != 0x10 || (*marker & 0x0F) > 3) return std::nullopt;
    const std::size_t size = std::size_t{1} << (*marker & 0x0F);
    const auto count = read(offset + 2, size);
    if (!count) return std::nullopt;
    return std::pair<uint64_t, std::size_t>{*count, offset + 2 + size};
  }

  bool dictionaryKeysAreReadable(const Layout& layout, std::size_t object,
                                 std::vector<bool>& keyChecked) const
  {
    const auto offset = objectOffset(layout, object);
    if (!offset) return false;
    if ((byteAt(*offset) & 0xF0) != 0xD0) return true;
    const auto entries = countAndStart(*offset);
    if (!entries) return false;
    const auto [count, refs] = *entries;
    if (refs > mBytes.size() || count > (mBytes.size() - refs) / layout.refSize) return false;
    for (uint64_t k = 0; k < count; ++k)
    {
      const auto ref = read(refs + static_cast<std::size_t>(k) * layout.refSize, layout.refSize);
      const auto key = ref ? objectOffset(layout, *ref) : std::nullopt;
      if (!key) return false;
      if (keyChecked[static_cast<std::size_t>(*ref)]) continue;
      if (!keyIsReadable(*key)) return false;
      keyChecked[static_cast<std::size_t>(*ref)] = true;
    }
    return true;
  }

  // Whether a key object, if it is a string, holds no NUL character (ASCII or UTF-16).
  bool keyIsReadable(std::size_t offset) const
  {
    const std::size_t type = byteAt(offset) >> 4;
    if (type != 0x5 && type != 0x6) return true; // not text: libplist's own checks decide
    const auto chars = countAndStart(offset);
    if (!chars) return false;
    const auto [count, start] = *chars;
    const std::size_t unit = type == 0x5 ? 1 : 2;
    if (start > mBytes.size() || count > (mBytes.size() - start) / unit) return false;
    for (uint64_t i = 0; i < count; ++i)
    {
      const auto c = read(start + static_cast<std::size_t>(i) * unit, unit);
      if (*c == 0) return false;
    }
    return true;
  }

  std::string_view mBytes;
};

bool supportedFormat(CFPropertyListFormat format)
{
  return format == kCFPropertyListXMLFormat_v1_0 || format == kCFPropertyListBinaryFormat_v1_0;
}

} // namespace

namespace cf
{

CFPropertyListRef readPropertyList(CFAllocatorRef allocator, std::string_view bytes,
                                   CFOptionFlags options, CFPropertyListFormat* format,
                                   CFErrorRef* error)
{
  if (error) *error = nullptr;
  plist_t raw = nullptr;
  if (!bytes.empty() && bytes.size() <= std::numeric_limits<uint32_t>::max())
  {
    const auto length = static_cast<uint32_t>(bytes.size());
    if (isBinary(bytes))
    {
      if (BinaryKeyCheck(bytes).keysAreReadable()) plist_from_bin(bytes.data(), length, &raw);
    }
    else
      plist_from_xml(bytes.data(), length, &raw);
  }
  const Node root(raw);
  const Reader reader{allocator, options != kCFPropertyListImmutable,
                      options == kCFPropertyListMutableContainersAndLeaves};
  CFPropertyListRef result = root ? reader.convert(root.get(), 0) : nullptr;
  if (!result)
  {
    setError(error, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError,
             "The data couldn't be read because it isn't in the correct format.");
    return nullptr;
  }
  if (format)
    *format = isBinary(bytes) ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
  return result;
}

} // namespace cf

extern "C"
{

  CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef allocator, CFDataRef data,
                                                 CFOptionFlags options,
                                                 CFPropertyListFormat* format, CFErrorRef* error)
  {
    const auto* d = cf::as<CFDataObject>(data);
    const std::string_view bytes =
        d ? std::string_view(reinterpret_cast<const char*>(d->bytes().data()), d->bytes().size())
          : std::string_view();
    return cf::readPropertyList(allocator, bytes, options, format, error);
  }

  CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                     CFPropertyListFormat format, CFOptionFlags, CFErrorRef* error)
  {
    if (error) *error = nullptr;
    Writer writer;
    const Node root = supportedFormat(format) ? writer.convert(propertyList) : nullptr;
    if (!root)
    {
      const std::string reason = supportedFormat(format) ? writer.problem : "unsupported format";
      cf::setError(error, kCFErrorDomainCocoa, kCFPropertyListWriteStreamError,
                   "Property list invalid for format " + std::to_string(format) + ": " + reason);
      return nullptr;
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == kCFPropertyListXMLFormat_v1_0)
      plist_to_xml(root.get(), &bytes, &length);
    else
      plist_to_bin(root.get(), &bytes, &length);
    CFDataRef result = CFDataCreate(allocator, reinterpret_cast<const UInt8*>(bytes), length);
    if (format == kCFPropertyListXMLFormat_v1_0)
      plist_to_xml_free(bytes);
    else
      plist_to_bin_free(bytes);
    return result;
  }

  Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format)
  {
    Writer writer;
    return supportedFormat(format) && writer.convert(plist) != nullptr;
  }
}

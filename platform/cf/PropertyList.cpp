/*
 * Converts property lists between bytes and CF objects, with libplist's node tree as the step
 * between. Reading checks the nesting of the bytes, lets libplist parse them and has Reader build
 * CF objects from the nodes; writing has Writer build nodes from CF objects and libplist serialize
 * them. Both walks recurse under the same depth bound and give up on the first value they cannot
 * convert, so callers get a complete list or null.
 */
#include "PropertyList.h"

#include "ArrayObject.h"
#include "BinaryListCheck.h"
#include "BooleanObject.h"
#include "DataObject.h"
#include "DateObject.h"
#include "DictionaryObject.h"
#include "Encoding.h"
#include "ErrorObject.h"
#include "NumberObject.h"
#include "StringObject.h"
#include "XmlListDepth.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Deeper nesting than any real property list; a bound so that hostile input cannot exhaust the
// stack of the recursive conversions, nor of libplist's parsers, which are checked against it
// before they see the bytes.
constexpr int kMaxDepth = 512;

// plist_free frees a node with everything below it, so a Node may own only a tree that has no
// parent. Once a child is attached, its Node has to let go of it.
struct NodeDeleter
{
  void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<std::remove_pointer_t<plist_t>, NodeDeleter>;

// Holds one CF reference and drops it at the end of the scope, so an early return in the middle of
// a conversion releases a half-built container. take() passes the reference on to the caller.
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

// Each convert call returns a new value or null. A null from any level is passed up, so one bad
// value fails the whole list.
struct Reader
{
  CFAllocatorRef allocator;
  bool mutableContainers;
  bool mutableLeaves;

  CFTypeRef convert(plist_t node, int depth) const
  {
    // The top value has depth 0, so a value inside 512 nested arrays is still accepted and one
    // inside 513 is not.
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
      // The 64 bits are kept and read as signed, the reverse of the cast in Writer::convert:
      // 18446744073709551615 becomes -1.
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
      // A null pointer makes an empty range whatever the length says, and so an empty data object.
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
    // Node kinds with no CF counterpart here, such as PLIST_UID, fail the whole list.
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
    // libplist leaves the iterator for the caller to free; the owner covers the failure return
    // inside the loop as well.
    const std::unique_ptr<void, decltype(&std::free)> iterOwner(iter, &std::free);
    while (true)
    {
      char* rawKey = nullptr;
      plist_t value = nullptr;
      plist_dict_next_item(node, iter, &rawKey, &value);
      const std::unique_ptr<char, decltype(&std::free)> keyText(rawKey, &std::free);
      if (!value) break;
      // The key comes as a C string, which ends at its first NUL. A longer binary key would be cut
      // short here, hence the keysAreReadable() check before parsing.
      Owned key(keyText ? cf::createString(allocator, keyText.get()) : nullptr);
      Owned item(convert(value, depth + 1));
      if (!key.ref || !item.ref) return nullptr;
      // set() retains both through the kCFType callbacks, so the dictionary keeps them when key
      // and item go out of scope.
      d->set(key.ref, item.ref);
    }
    return dict.take();
  }
};

// Serves a single top-level convert call: a failure returns without popping path, which then still
// lists the containers that were open. The problem text is set where the failure occurs, and outer
// levels pass the null up without replacing it.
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
    // Only the containers around this one are searched, so an array may appear twice side by side
    // but not inside itself. The supported leaf types have already returned above.
    if (std::find(path.begin(), path.end(), ref) != path.end())
      return fail("a container holds itself");
    if (const auto* a = cf::as<CFArrayObject>(ref)) return convertArray(*a);
    if (const auto* d = cf::as<CFDictionaryObject>(ref)) return convertDictionary(*d);
    return fail("property lists cannot contain objects of this type");
  }

  Node convertDate(CFAbsoluteTime time)
  {
    // Rounding down keeps the fraction from being negative: -1.25 becomes -2 seconds and 750000
    // microseconds.
    const double seconds = std::floor(time);
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too. Converting a double outside the int32_t range would be undefined.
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
      // The array node takes over the item, so release() is needed to keep it from being freed
      // twice.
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
    // Has to come before the sort, whose comparison dereferences the key pointers; a key that is
    // not a string was stored as null.
    if (!keysAreStrings) return fail("dictionary keys must be strings");
    // Sorting by UTF-16 code units makes the order of the output independent of the hash table. B
    // comes before a, as 0x42 is less than 0x61.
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

// Decides both the parser and the format reported; bytes without this prefix are treated as XML.
bool isBinary(std::string_view bytes)
{
  return bytes.starts_with("bplist00");
}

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
  // libplist takes a 32-bit length, so a larger size would be cut by the cast below: 4294967296
  // would become 0. Input skipped here leaves raw null and ends in the same error as a failed
  // parse.
  if (!bytes.empty() && bytes.size() <= std::numeric_limits<uint32_t>::max())
  {
    const auto length = static_cast<uint32_t>(bytes.size());
    // Values sit at depths 0 .. kMaxDepth: a chain from the top object holds at most
    // kMaxDepth + 1 of them, and XML wraps one more element, the plist element, around them.
    if (isBinary(bytes))
    {
      const cf::BinaryListCheck check(bytes);
      if (check.keysAreReadable() && check.nestingWithin(kMaxDepth + 1))
        plist_from_bin(bytes.data(), length, &raw);
    }
    else if (cf::xmlNestingWithin(bytes, kMaxDepth + 2))
      plist_from_xml(bytes.data(), length, &raw);
  }
  const Node root(raw);
  // Any option other than kCFPropertyListImmutable makes containers mutable, while strings and
  // data become so only with kCFPropertyListMutableContainersAndLeaves.
  const Reader reader{allocator, options != kCFPropertyListImmutable,
                      options == kCFPropertyListMutableContainersAndLeaves};
  CFPropertyListRef result = root ? reader.convert(root.get(), 0) : nullptr;
  if (!result)
  {
    setError(error, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError,
             "The data couldn't be read because it isn't in the correct format.");
    return nullptr;
  }
  // Set only on success; after a failure the caller's variable keeps its old value.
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
    // A null reference or one that is not CFData becomes an empty view, which readPropertyList
    // answers with its usual error.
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
      // For example, a list containing itself and written as format 200 reports "Property list
      // invalid for format 200: a container holds itself".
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
    // CFDataCreate copies the bytes, so libplist's buffer can be freed right after, by the
    // function that matches the one that made it.
    CFDataRef result = CFDataCreate(allocator, reinterpret_cast<const UInt8*>(bytes), length);
    if (format == kCFPropertyListXMLFormat_v1_0)
      plist_to_xml_free(bytes);
    else
      plist_to_bin_free(bytes);
    return result;
  }

  // Runs the full conversion and discards the tree, so it applies the same rules as
  // CFPropertyListCreateData and costs a walk of the whole list.
  Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format)
  {
    Writer writer;
    return supportedFormat(format) && writer.convert(plist) != nullptr;
  }
}

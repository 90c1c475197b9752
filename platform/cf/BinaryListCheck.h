// Checks on the bytes of a binary property list, made before libplist parses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace cf
{

// A list whose object table cannot be followed is malformed in any reader, so each check
// answers false for one. Bytes too short to hold a trailer pass: libplist refuses them itself.
class BinaryListCheck
{
public:
  explicit BinaryListCheck(std::string_view bytes) : mBytes(bytes) {}

  // libplist aborts on a dictionary key that holds a NUL character (its key accessors assert),
  // and its interface gives no length-safe way to read a key. CoreFoundation would keep such a
  // key whole; since it cannot be read whole through libplist, a list holding one is refused.
  bool keysAreReadable() const;

  // Whether no chain of containers from the top object holds more than `maxObjects` objects,
  // the top one and the innermost value included, and no container holds itself. libplist's
  // parser recurses once per level, so deeper lists would exhaust the stack inside it.
  bool nestingWithin(std::size_t maxObjects) const;

private:
  struct Layout
  {
    std::size_t table;
    std::size_t offsetSize;
    std::size_t refSize;
    std::size_t objects;
    std::size_t top;
  };
  // The references a container holds: their count and the position of the first.
  struct Children
  {
    std::size_t count;
    std::size_t start;
  };

  std::optional<Layout> layout() const;
  std::size_t byteAt(std::size_t pos) const { return static_cast<unsigned char>(mBytes[pos]); }
  std::optional<uint64_t> read(std::size_t pos, std::size_t size) const;
  std::optional<std::size_t> objectOffset(const Layout& layout, uint64_t ref) const;
  std::optional<std::pair<uint64_t, std::size_t>> countAndStart(std::size_t offset) const;
  // Null for an object that holds no references; false when its references cannot be read.
  bool children(const Layout& layout, std::size_t object, std::optional<Children>* out) const;
  bool dictionaryKeysAreReadable(const Layout& layout, std::size_t object,
                                 std::vector<bool>& keyChecked) const;
  bool keyIsReadable(std::size_t offset) const;

  std::string_view mBytes;
};

} // namespace cf

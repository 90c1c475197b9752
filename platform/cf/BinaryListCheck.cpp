/*
 * Checks the raw bytes of a binary property list without building its objects. One check looks for
 * NUL characters in dictionary keys, the other limits how deeply objects nest and refuses cycles.
 * Both decode the trailer with layout() first, then find objects through the offset table with
 * objectOffset() and read element counts with countAndStart(). Positions and counts from the data
 * are compared with the data's size before they are used.
 */
#include "BinaryListCheck.h"

#include <algorithm>

namespace cf
{

namespace
{
constexpr std::size_t kHeader = 8, kTrailer = 32;
}

// Needs at least kHeader + kTrailer bytes, which both callers check first; with fewer than
// kTrailer the subtraction below would wrap around.
std::optional<BinaryListCheck::Layout> BinaryListCheck::layout() const
{
  const std::size_t n = mBytes.size();
  const std::size_t trailer = n - kTrailer;
  const auto offsetSize = byteAt(trailer + 6), refSize = byteAt(trailer + 7);
  const auto objects = read(trailer + 8, 8), top = read(trailer + 16, 8),
             table = read(trailer + 24, 8);
  // The order matters: the table must start at or before the trailer, or the subtraction would
  // wrap. Dividing avoids an overflowing product: with the trailer at 100, the table at 80 and
  // 2-byte offsets, at most 10 objects fit. Requiring top below objects also rules out an empty
  // table.
  if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || !objects || !top ||
      !table || *table > trailer || *objects > (trailer - *table) / offsetSize || *top >= *objects)
    return std::nullopt;
  return Layout{static_cast<std::size_t>(*table), offsetSize, refSize,
                static_cast<std::size_t>(*objects), static_cast<std::size_t>(*top)};
}

bool BinaryListCheck::keysAreReadable() const
{
  // Data too short for a header and trailer has no layout to decode, so it passes here without
  // being examined.
  if (mBytes.size() < kHeader + kTrailer) return true;
  const auto table = layout();
  if (!table) return false;
  // Each key object is read once, however many dictionaries name it.
  std::vector<bool> keyChecked(table->objects);
  for (std::size_t i = 0; i < table->objects; ++i)
    if (!dictionaryKeysAreReadable(*table, i, keyChecked)) return false;
  return true;
}

// The limit counts objects on a chain, the top one and leaves included: an array holding one
// string needs maxObjects of at least 2.
bool BinaryListCheck::nestingWithin(std::size_t maxObjects) const
{
  if (mBytes.size() < kHeader + kTrailer) return true;
  const auto table = layout();
  if (!table || maxObjects == 0) return false;
  // Depth first without recursion. An object shared by several containers is walked once: its
  // height (the objects on its longest chain down) is kept and checked against each path.
  enum : unsigned char
  {
    kUnseen,
    kOnPath,
    kDone
  };
  std::vector<unsigned char> state(table->objects, kUnseen);
  std::vector<std::size_t> height(table->objects, 1);
  struct Step
  {
    std::size_t object;
    std::optional<Children> children;
    std::size_t next;
  };
  std::vector<Step> path;
  // Puts an object on the path only once its children were read, so a malformed one fails before
  // any state changes.
  auto enter = [&](std::size_t object)
  {
    Step step{object, std::nullopt, 0};
    if (!children(*table, object, &step.children)) return false;
    state[object] = kOnPath;
    path.push_back(step);
    return true;
  };
  if (!enter(table->top)) return false;
  while (!path.empty())
  {
    // This reference is good only until enter() pushes, as the vector may reallocate. That is why
    // step.next is advanced before the child is entered and step is not touched afterwards.
    Step& step = path.back();
    if (!step.children || step.next == step.children->count)
    {
      state[step.object] = kDone;
      // Taken before pop_back destroys the step. A leaf keeps its initial height of 1, and its
      // parent becomes at least 2.
      const std::size_t done = height[step.object];
      path.pop_back();
      if (!path.empty())
        height[path.back().object] = std::max(height[path.back().object], done + 1);
      continue;
    }
    const auto ref = read(step.children->start + step.next * table->refSize, table->refSize);
    ++step.next;
    if (!ref || *ref >= table->objects) return false;
    const auto child = static_cast<std::size_t>(*ref);
    if (state[child] == kOnPath) return false; // a container that holds itself
    if (state[child] == kDone)
    {
      // The child's height counts the child itself and path.size() the objects above it: 3 on the
      // path and a height of 4 make a chain of 7.
      if (path.size() + height[child] > maxObjects) return false;
      height[step.object] = std::max(height[step.object], height[child] + 1);
      continue;
    }
    if (path.size() + 1 > maxObjects) return false;
    if (!enter(child)) return false;
  }
  return true;
}

// The big-endian unsigned integer of `size` bytes at pos, if it lies inside the data.
std::optional<uint64_t> BinaryListCheck::read(std::size_t pos, std::size_t size) const
{
  // Compares by subtraction because pos + size could overflow.
  if (pos > mBytes.size() || size > mBytes.size() - pos) return std::nullopt;
  uint64_t value = 0;
  // The bytes 0x01 0x2C give 1 * 256 + 44 = 300.
  for (std::size_t i = 0; i < size; ++i)
    value = value << 8 | byteAt(pos + i);
  return value;
}

std::optional<std::size_t> BinaryListCheck::objectOffset(const Layout& layout, uint64_t ref) const
{
  if (ref >= layout.objects) return std::nullopt;
  const auto offset =
      read(layout.table + static_cast<std::size_t>(ref) * layout.offsetSize, layout.offsetSize);
  // The offset must lie inside the data, since callers read the marker byte there without a
  // further check.
  if (!offset || *offset >= mBytes.size()) return std::nullopt;
  return static_cast<std::size_t>(*offset);
}

// An object's element count (the low nibble, or the integer object after the marker when the
// nibble is 15) and the position of its contents.
std::optional<std::pair<uint64_t, std::size_t>>
BinaryListCheck::countAndStart(std::size_t offset) const
{
  // 0xD3 means 3 entries starting at offset + 1. 0xDF 0x10 0x14 means a one-byte count of 20 and
  // contents at offset + 3. The start may equal the data's size, so callers check it against the
  // contents.
  const std::size_t nibble = byteAt(offset) & 0x0F;
  if (nibble != 0x0F) return std::pair<uint64_t, std::size_t>{nibble, offset + 1};
  const auto marker = read(offset + 1, 1);
  if (!marker || (*marker & 0xF0) != 0x10 || (*marker & 0x0F) > 3) return std::nullopt;
  const std::size_t size = std::size_t{1} << (*marker & 0x0F);
  const auto count = read(offset + 2, size);
  if (!count) return std::nullopt;
  return std::pair<uint64_t, std::size_t>{*count, offset + 2 + size};
}

// False means malformed data; true with *out empty means an object that holds no references.
bool BinaryListCheck::children(const Layout& layout, std::size_t object,
                               std::optional<Children>* out) const
{
  *out = std::nullopt;
  const auto offset = objectOffset(layout, object);
  if (!offset) return false;
  const std::size_t type = byteAt(*offset) >> 4;
  // Arrays and sets hold one reference per element, dictionaries one per key and one per value.
  if (type != 0xA && type != 0xC && type != 0xD) return true;
  const auto entries = countAndStart(*offset);
  if (!entries) return false;
  const auto [count, start] = *entries;
  const uint64_t perEntry = type == 0xD ? 2 : 1;
  // Bounding the count by division keeps count * perEntry from overflowing: 100 bytes left with
  // 2-byte references allow 25 dictionary entries.
  if (start > mBytes.size() || count > (mBytes.size() - start) / layout.refSize / perEntry)
    return false;
  *out = Children{static_cast<std::size_t>(count * perEntry), start};
  return true;
}

bool BinaryListCheck::dictionaryKeysAreReadable(const Layout& layout, std::size_t object,
                                                std::vector<bool>& keyChecked) const
{
  const auto offset = objectOffset(layout, object);
  if (!offset) return false;
  if ((byteAt(*offset) & 0xF0) != 0xD0) return true;
  const auto entries = countAndStart(*offset);
  if (!entries) return false;
  const auto [count, refs] = *entries;
  // A dictionary stores all its key references before its value references, so the first count
  // references are the keys, and only those are read here.
  if (refs > mBytes.size() || count > (mBytes.size() - refs) / layout.refSize) return false;
  for (uint64_t k = 0; k < count; ++k)
  {
    const auto ref = read(refs + static_cast<std::size_t>(k) * layout.refSize, layout.refSize);
    const auto key = ref ? objectOffset(layout, *ref) : std::nullopt;
    if (!key) return false;
    // objectOffset() has already refused references outside the table, so the index is within
    // keyChecked.
    if (keyChecked[static_cast<std::size_t>(*ref)]) continue;
    if (!keyIsReadable(*key)) return false;
    keyChecked[static_cast<std::size_t>(*ref)] = true;
  }
  return true;
}

// Whether a key object, if it is a string, holds no NUL character (ASCII or UTF-16).
bool BinaryListCheck::keyIsReadable(std::size_t offset) const
{
  const std::size_t type = byteAt(offset) >> 4;
  if (type != 0x5 && type != 0x6) return true; // not text: libplist's own checks decide
  const auto chars = countAndStart(offset);
  if (!chars) return false;
  const auto [count, start] = *chars;
  // UTF-16 counts are in 2-byte units. Reading whole units matters: the letter A is 0x0041, whose
  // zero byte is no NUL character.
  const std::size_t unit = type == 0x5 ? 1 : 2;
  if (start > mBytes.size() || count > (mBytes.size() - start) / unit) return false;
  for (uint64_t i = 0; i < count; ++i)
  {
    // The bound above covers every unit, so read() has a value here.
    const auto c = read(start + static_cast<std::size_t>(i) * unit, unit);
    if (*c == 0) return false;
  }
  return true;
}

} // namespace cf

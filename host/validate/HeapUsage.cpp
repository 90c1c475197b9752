#include "HeapUsage.h"

// GCC says it builds with AddressSanitizer through a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TOVRIX_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVRIX_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(TOVRIX_HEAP_FROM_SANITIZER)
// The sanitizer's allocator interface; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__APPLE__)
#include <malloc/malloc.h>
#else
#include <cstdlib>
#include <malloc.h>
#endif

namespace tovrix::host::validate
{
namespace
{

#if !defined(TOVRIX_HEAP_FROM_SANITIZER) && !defined(__APPLE__)
// glibc keeps up to a few freed blocks of each small size in a cache of the calling thread, and
// mallinfo2 counts the blocks in it as in use. So the level rose by a few hundred bytes in each of
// the rounds that happened to leave that cache fuller than the round before, until it was full,
// with nothing more allocated than before. Filling every size of the cache before reading the
// level makes its share the same at every reading: the level changes only with what is still
// allocated. Twice the default number of blocks per size, in case a tunable raised it.
constexpr int kCachedBlocksPerSize = 16;
// The cache holds blocks of up to 1032 requested bytes, in sizes 16 bytes apart.
constexpr std::size_t kLargestCachedRequest = 1032;
constexpr std::size_t kCacheSizeStep = 16;

void fillThreadCache()
{
  // Through pointers the compiler cannot see into, so that it does not drop blocks that are
  // freed unused.
  void* (*volatile allocate)(std::size_t) = std::malloc;
  void (*volatile release)(void*) = std::free;
  void* blocks[kCachedBlocksPerSize];
  for (std::size_t request = 8; request <= kLargestCachedRequest; request += kCacheSizeStep)
  {
    for (void*& block : blocks)
      block = allocate(request);
    for (void* block : blocks)
      release(block);
  }
}
#endif

} // namespace

std::size_t heapInUse()
{
#if defined(TOVRIX_HEAP_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__APPLE__)
  // Every zone's bytes in use; macOS has no mallinfo.
  malloc_statistics_t stats{};
  malloc_zone_statistics(nullptr, &stats);
  return stats.size_in_use;
#else
  fillThreadCache();
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

HeapRecord::HeapRecord(std::size_t rounds)
{
  mLevels.reserve(rounds);
  mStart = static_cast<long>(heapInUse());
}

void HeapRecord::mark()
{
  // Marks beyond the reserved number are dropped, since growing the vector would itself change the
  // heap.
  if (mLevels.size() < mLevels.capacity()) mLevels.push_back(static_cast<long>(heapInUse()));
}

std::size_t HeapRecord::roundsCounted() const
{
  return mLevels.size() > 2 ? mLevels.size() - 2 : 0;
}

std::size_t HeapRecord::roundsGrown() const
{
  std::size_t grown = 0;
  // Starts at 2, comparing each round with the one before; ten marks give eight comparisons.
  for (std::size_t i = 2; i < mLevels.size(); ++i)
    grown += mLevels[i] > mLevels[i - 1] ? 1 : 0;
  return grown;
}

bool HeapRecord::leaks() const
{
  // Three quarters in whole numbers: of 8 rounds, 6 grown give 24 >= 24 and leak, while 5 give 20
  // and do not.
  return roundsCounted() > 0 && 4 * roundsGrown() >= 3 * roundsCounted();
}

std::string HeapRecord::describe() const
{
  if (roundsCounted() == 0) return "too few rounds to tell a leak from a cache";
  const std::string kept =
      "the first two rounds kept " + std::to_string(mLevels[1] - mStart) + " bytes";
  const std::string after = std::to_string(roundsCounted()) + " rounds after them";
  const std::string grown = std::to_string(roundsGrown()) + " of the " + after + ", by " +
                            std::to_string(mLevels.back() - mLevels[1]) + " bytes in all";
  if (leaks()) return kept + "; then the heap grew in " + grown + ": a leak";
  if (roundsGrown() == 0)
    return kept + " (filled once, then reused); the " + after + " left the heap as it was";
  return kept + " (filled once, then reused); the heap grew in " + grown +
         ", not round after round";
}

} // namespace tovrix::host::validate

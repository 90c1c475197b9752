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
#include <malloc.h>
#endif

namespace tovrix::host::validate
{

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
  if (mLevels.size() < mLevels.capacity()) mLevels.push_back(static_cast<long>(heapInUse()));
}

std::size_t HeapRecord::roundsCounted() const
{
  return mLevels.size() > 2 ? mLevels.size() - 2 : 0;
}

std::size_t HeapRecord::roundsGrown() const
{
  std::size_t grown = 0;
  for (std::size_t i = 2; i < mLevels.size(); ++i)
    grown += mLevels[i] > mLevels[i - 1] ? 1 : 0;
  return grown;
}

bool HeapRecord::leaks() const
{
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

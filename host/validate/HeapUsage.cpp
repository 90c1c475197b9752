/*
 * Reads the allocator's count of bytes in use and judges from a series of such readings whether a
 * repeated action leaks.
 */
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
#else
#include <malloc.h>
#endif

namespace tovrix::host::validate
{

std::size_t heapInUse()
{
#if defined(TOVRIX_HEAP_FROM_SANITIZER)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps directly are counted only in hblkhd, so both figures are added.
  return info.uordblks + info.hblkhd;
#endif
}

HeapRecord::HeapRecord(std::size_t rounds)
{
  mLevels.reserve(rounds);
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
  const long total = roundsCounted() > 0 ? mLevels.back() - mLevels[1] : 0;
  return "the heap grew in " + std::to_string(roundsGrown()) + " of the " +
         std::to_string(roundsCounted()) + " rounds after the first warm one, by " +
         std::to_string(total) + " bytes in all";
}

} // namespace tovrix::host::validate

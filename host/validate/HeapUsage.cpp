#include "HeapUsage.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator interface; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace tovrix::host::validate
{

std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

HeapRecord::HeapRecord(std::size_t rounds)
{
  mLevels.reserve(rounds);
}

void HeapRecord::mark()
{
  if (mLevels.size() < mLevels.capacity()) mLevels.push_back(static_cast<long>(heapInUse()));
}

long HeapRecord::early() const
{
  if (mLevels.size() < 4) return 0;
  return mLevels[mLevels.size() / 2 + 1] - mLevels[1];
}

long HeapRecord::late() const
{
  if (mLevels.size() < 4) return 0;
  return mLevels.back() - mLevels[mLevels.size() / 2 + 1];
}

bool HeapRecord::leaks() const
{
  return early() > 0 && late() > 0;
}

std::string HeapRecord::describe() const
{
  return "the heap grew by " + std::to_string(early()) + " and then " + std::to_string(late()) +
         " bytes over the rounds after the first warm one";
}

} // namespace tovrix::host::validate

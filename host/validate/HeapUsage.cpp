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

} // namespace tovrix::host::validate

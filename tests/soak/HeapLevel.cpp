#include "HeapLevel.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes it has handed out; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

std::size_t HeapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  // Small blocks in the arenas plus the large ones glibc maps on their own.
  return info.uordblks + info.hblkhd;
#endif
}

#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free; GCC, seeing them inlined into new-expressions,
// would take that for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace
{
std::atomic<bool> sArmed{false};
std::atomic<long> sAllocations{0};
} // namespace

void allocation_counter::arm()
{
  sAllocations = 0;
  sArmed = true;
}

long allocation_counter::disarm()
{
  sArmed = false;
  return sAllocations.load();
}

void* operator new(std::size_t size)
{
  if (sArmed.load(std::memory_order_relaxed)) sAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}

#include "tests/support/AllocationCounter.h"

#include <dlfcn.h>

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

std::atomic<bool> sFailing{false};
std::atomic<bool> sFailed{false};
std::atomic<long> sUntilFailure{0};
std::atomic<const void*> sFailingObject{nullptr};

// The base address of the shared object holding the code at that address; null when none does.
const void* ObjectOf(const void* code)
{
  Dl_info info{};
  return dladdr(code, &info) != 0 ? info.dli_fbase : nullptr;
}

bool FailsNow(const void* caller)
{
  if (!sFailing.load(std::memory_order_relaxed) ||
      ObjectOf(caller) != sFailingObject.load(std::memory_order_relaxed))
    return false;
  if (sUntilFailure.fetch_sub(1, std::memory_order_relaxed) != 1) return false;
  sFailing = false;
  sFailed = true;
  return true;
}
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

void allocation_counter::failNthAllocationOf(const void* code, long n)
{
  sFailingObject = ObjectOf(code);
  sUntilFailure = n;
  sFailed = false;
  sFailing = true;
}

bool allocation_counter::endFailure()
{
  sFailing = false;
  return sFailed.load();
}

void* operator new(std::size_t size)
{
  if (sArmed.load(std::memory_order_relaxed)) sAllocations.fetch_add(1, std::memory_order_relaxed);
  if (FailsNow(__builtin_return_address(0))) throw std::bad_alloc();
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

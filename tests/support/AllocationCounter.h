#pragma once

#include <utility>

// Counts heap allocations while armed, and makes one fail on request. Linking
// AllocationCounter.cpp replaces the program's operator new with one of its own, so every
// allocation of the program is seen, wherever it comes from, a loaded plug-in's included.
namespace allocation_counter
{
void arm();
// Disarms and returns the allocations made since arm().
long disarm();

// From now on, the n-th allocation (counting from 1) that the code of one shared object asks
// for throws std::bad_alloc; `code` is any address inside that object (a function it exports).
// Only allocations the object's own code asks for count, not those the C++ library makes on its
// behalf.
void failNthAllocationOf(const void* code, long n);
// Ends the failure; answers whether the allocation was made and failed.
bool endFailure();
} // namespace allocation_counter

// The allocations made while f runs.
template <class F> long AllocationsDuring(F&& f)
{
  allocation_counter::arm();
  std::forward<F>(f)();
  return allocation_counter::disarm();
}

// Calls attempt() once with each allocation that the shared object holding `code` makes in it
// failing in turn, the first, the second, ..., until a call no longer reaches the allocation
// to fail; check(result, failed) sees each result and whether an allocation failed in that call.
// Answers how many allocations were failed, or -1 when the calls never stopped reaching one.
template <class Attempt, class Check>
long FailEachAllocation(const void* code, Attempt&& attempt, Check&& check)
{
  constexpr long kMostAllocations = 1000000;
  for (long n = 1; n <= kMostAllocations; ++n)
  {
    allocation_counter::failNthAllocationOf(code, n);
    auto result = attempt();
    const bool failed = allocation_counter::endFailure();
    check(result, failed);
    if (!failed) return n - 1;
  }
  return -1;
}

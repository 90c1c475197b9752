#pragma once

#include <utility>

// Counts heap allocations while armed. Linking AllocationCounter.cpp replaces the program's
// operator new with a counting one, so every allocation of the program is seen, wherever it
// comes from.
namespace allocation_counter
{
void arm();
// Disarms and returns the allocations made since arm().
long disarm();
} // namespace allocation_counter

// The allocations made while f runs.
template <class F> long AllocationsDuring(F&& f)
{
  allocation_counter::arm();
  std::forward<F>(f)();
  return allocation_counter::disarm();
}

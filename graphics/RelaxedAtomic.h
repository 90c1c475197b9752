// A value shared between the GUI thread and the host's thread, each access one whole atomic
// read or write with relaxed ordering: readers need the latest value, not an ordering with
// other memory.
#pragma once

#include <atomic>

template <typename T> class RelaxedAtomic
{
public:
  constexpr RelaxedAtomic(T value = T()) noexcept : mValue(value) {}
  RelaxedAtomic(const RelaxedAtomic&) = delete;
  RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

  operator T() const noexcept { return mValue.load(std::memory_order_relaxed); }
  RelaxedAtomic& operator=(T value) noexcept
  {
    mValue.store(value, std::memory_order_relaxed);
    return *this;
  }

private:
  std::atomic<T> mValue;
};

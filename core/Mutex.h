#pragma once

#include <mutex>

// The recursive mutex of the framework. It is locked only through its scope guard, so every
// lock is released on every way out of the scope, exceptions included:
//   Mutex::Lock lock(mMutex);
class Mutex
{
public:
  class Lock
  {
  public:
    explicit Lock(Mutex& mutex) : mGuard(mutex.mMutex) {}
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    std::lock_guard<std::recursive_mutex> mGuard;
  };

  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

private:
  std::recursive_mutex mMutex;
};

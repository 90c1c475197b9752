#pragma once

#include <mutex>

// The recursive mutex of the framework. It is locked only through its scope guards, so every
// lock is released on every way out of the scope, exceptions included:
//   Mutex::Lock lock(mMutex);
// A path that must never wait (an audio thread) tries instead and skips its work when another
// thread holds the mutex:
//   Mutex::TryLock lock(mMutex); if (lock.Owns()) ...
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

  class TryLock
  {
  public:
    explicit TryLock(Mutex& mutex) : mGuard(mutex.mMutex, std::try_to_lock) {}
    TryLock(const TryLock&) = delete;
    TryLock& operator=(const TryLock&) = delete;
    bool Owns() const { return mGuard.owns_lock(); }

  private:
    std::unique_lock<std::recursive_mutex> mGuard;
  };

  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

private:
  std::recursive_mutex mMutex;
};

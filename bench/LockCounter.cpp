/*
 * Defines pthread_mutex_lock for the program, adding to an atomic count while armed before passing
 * the call on.
 */
#include "LockCounter.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
using MutexLock = int (*)(pthread_mutex_t*);

std::atomic<bool> sArmed{false};
std::atomic<long> sLocks{0};

MutexLock libraryLock()
{
  // Looked up on the first lock, which the program takes long before anything is armed.
  static const MutexLock lock = []
  {
    // RTLD_NEXT skips this definition; finding it again would recurse without end.
    const auto found = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    if (!found)
    {
      std::fputs("lock counter: the C library's pthread_mutex_lock was not found\n", stderr);
      std::abort();
    }
    return found;
  }();
  return lock;
}
} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
  if (sArmed.load(std::memory_order_relaxed)) sLocks.fetch_add(1, std::memory_order_relaxed);
  return libraryLock()(mutex);
}

void lock_counter::arm()
{
  // Zeroed before arming, so no lock counted in the new period is wiped.
  sLocks = 0;
  sArmed = true;
}

long lock_counter::disarm()
{
  sArmed = false;
  return sLocks.load();
}

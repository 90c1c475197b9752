#pragma once

// Counts the calls to pthread_mutex_lock while armed. Linking LockCounter.cpp interposes the
// program's pthread_mutex_lock, which every std::mutex and recursive mutex of the program and of
// the libraries it loads goes through, and forwards each call to the C library's.
namespace lock_counter
{
void arm();
// Disarms and returns the locks taken since arm().
long disarm();
} // namespace lock_counter

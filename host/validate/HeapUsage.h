#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tovrix::host::validate
{

// Bytes the process has allocated and not yet freed, from the allocator in use (the sanitizer's
// in a sanitizer build). Freed blocks the allocator holds on to for reuse are not counted as in
// use, so two readings differ only by what was allocated and not freed between them.
std::size_t heapInUse();

// The heap in use before and after each round of something a host repeats (opening a unit,
// opening its editor). A leak grows the heap round after round; a cache or buffer that the first
// two rounds fill and later ones reuse, or a container growing now and then, does not. So rounds
// leak when the heap grew in three quarters or more of the rounds after the first two.
class HeapRecord
{
public:
  // Takes the level before the first round.
  explicit HeapRecord(std::size_t rounds);

  // After each round.
  void mark();

  bool leaks() const;
  // What the first two rounds kept and how the heap went after them, with the verdict: "the
  // first two rounds kept 4096 bytes (filled once, then reused); the 8 rounds after them left the
  // heap as it was", or "...; then the heap grew in 8 of the 8 rounds after them, by 8192 bytes
  // in all: a leak".
  std::string describe() const;

private:
  std::size_t roundsCounted() const;
  std::size_t roundsGrown() const;

  long mStart = 0;
  // Reserved at construction, so that the record does not grow the heap it records.
  std::vector<long> mLevels;
};

} // namespace tovrix::host::validate

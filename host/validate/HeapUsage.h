#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tovrix::host::validate
{

// Bytes the process has allocated and not yet freed, from the allocator in use (the sanitizer's
// in a sanitizer build).
std::size_t heapInUse();

// The heap in use after each round of something a host repeats (opening a unit, opening its
// editor). A leak grows the heap round after round; a cache filled by the first rounds, or a
// container or registry growing now and then, does not. So rounds leak when the heap grew in
// three quarters or more of the rounds after the first two (the cold round and the first warm
// one).
class HeapRecord
{
public:
  explicit HeapRecord(std::size_t rounds);

  // After each round.
  void mark();

  bool leaks() const;
  // "the heap grew in 8 of the 8 rounds after the first warm one, by 8192 bytes in all"
  std::string describe() const;

private:
  std::size_t roundsCounted() const;
  std::size_t roundsGrown() const;

  // Reserved at construction, so that the record does not grow the heap it records.
  std::vector<long> mLevels;
};

} // namespace tovrix::host::validate

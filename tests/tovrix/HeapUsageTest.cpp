#include "HeapUsage.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using tovrix::host::validate::heapInUse;

namespace
{

// Through pointers the compiler cannot see into, so that it keeps blocks that are freed unused.
void* (*volatile allocate)(std::size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

// Small blocks of many sizes, as a round of work leaves them: the allocator keeps some for reuse.
void AllocateAndFree(std::vector<void*>& blocks)
{
  for (std::size_t size = 24; size <= 1000; size += 16)
    for (int i = 0; i < 5; ++i)
      blocks.push_back(allocate(size));
  for (void* block : blocks)
    release(block);
  blocks.clear();
}

} // namespace

// What a round freed is not in use, even when the allocator keeps it for the next round: only
// then does a level that rose mean something is still allocated.
TEST(HeapUsage, BlocksFreedAgainLeaveTheLevelAsItWas)
{
  std::vector<void*> blocks;
  blocks.reserve(1024);
  const std::size_t before = heapInUse();
  AllocateAndFree(blocks);
  EXPECT_EQ(heapInUse(), before);
}

TEST(HeapUsage, ABlockStillAllocatedRaisesTheLevelByItsSize)
{
  std::vector<void*> blocks;
  blocks.reserve(1024);
  AllocateAndFree(blocks);
  const std::size_t before = heapInUse();
  void* kept = allocate(300);
  const std::size_t after = heapInUse();
  release(kept);
  EXPECT_GE(after, before + 300);
  EXPECT_LT(after, before + 400);
}

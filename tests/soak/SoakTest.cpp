// 256 instances of TOVRIX open at once, each rendering, then all closed. After a first round
// (which loads the bundle and fills the process-wide caches), a second round must hand back
// every byte it took. LeakSanitizer checks the rest in the sanitizer build.

#include "HeapUsage.h"
#include "tests/support/TovrixHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using tovrix::host::validate::heapInUse;

constexpr int kInstances = 256;
constexpr UInt32 kFrames = 512;

// Opens every instance, renders two blocks through each (the selector, then fast dispatch),
// and answers the heap level while all are open; closes them on the way out.
std::size_t Round()
{
  std::vector<std::unique_ptr<TovrixHost>> hosts;
  std::vector<float> in(kFrames), left(kFrames), right(kFrames);
  for (UInt32 i = 0; i < kFrames; ++i)
    in[i] = static_cast<float>(std::sin(i * 0.05));
  const float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {left.data(), right.data()};
  for (int i = 0; i < kInstances; ++i)
    hosts.push_back(std::make_unique<TovrixHost>(TOVRIX_BUNDLE_PATH, 2, 48000.0, kFrames));
  int badBlocks = 0;
  for (auto& host : hosts)
    for (bool fast : {false, true})
    {
      bool finite = host->render(inputs, outputs, kFrames, fast) == noErr;
      for (UInt32 n = 0; n < kFrames; ++n)
        finite = finite && std::isfinite(left[n]) && std::isfinite(right[n]);
      badBlocks += !finite;
    }
  EXPECT_EQ(badBlocks, 0) << "blocks that failed to render or held a non-finite sample";
  return heapInUse();
}
} // namespace

TEST(Soak, ManyInstancesReturnEveryByte)
{
  Round();
  const std::size_t before = heapInUse();
  const std::size_t whileOpen = Round();
  const std::size_t after = heapInUse();
  std::printf("heap in use: %zu before, %zu with %d instances open, %zu after\n", before, whileOpen,
              kInstances, after);
  // The open instances showed in the count, so the count sees what the instances hold.
  EXPECT_GT(whileOpen, before + kInstances * 1024u);
  // The allocator's and the registries' tables may keep a little capacity from the round. It
  // stays below one allocation per instance (glibc's smallest block is 32 bytes), so anything
  // an instance left behind would show.
  EXPECT_LT(after, before + kInstances * 16u) << "bytes kept after closing all instances";
}

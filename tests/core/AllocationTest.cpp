// Nothing on the per-block path allocates: the counting operator new of AllocationCounter sees
// every heap allocation of this test program while it is armed.

#include "TestEffect.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Where the check of the counter leaves its allocation, so that it cannot be optimized away.
void* volatile sEscape = nullptr;
} // namespace

TEST(Allocation, CountingWorks)
{
  std::vector<int> kept;
  EXPECT_EQ(AllocationsDuring(
                [&]
                {
                  kept.resize(100);
                  sEscape = kept.data();
                }),
            1);
}

TEST(Allocation, PerBlockPathAllocatesNothing)
{
  TestEffect plug;
  plug.SetBlockSize(512);
  std::vector<float> in0(512, 0.5f), in1(512, -0.5f), out0(512), out1(512);
  float* ins[] = {in0.data(), in1.data()};
  float* outs[] = {out0.data(), out1.data()};
  std::vector<double> d0(512), d1(512), e0(512), e1(512);
  double* dIns[] = {d0.data(), d1.data()};
  double* dOuts[] = {e0.data(), e1.data()};

  const long allocations = AllocationsDuring(
      [&]
      {
        for (int block = 0; block < 4; ++block)
        {
          const int nConnected = block % 2 + 1; // mono and stereo blocks in turn
          plug.SetInputChannelConnections(0, 2, false);
          plug.SetInputChannelConnections(0, nConnected, true);
          plug.AttachInputBuffers(0, 2, ins, 512);
          plug.SetOutputChannelConnections(0, nConnected, true);
          plug.SetOutputChannelConnections(nConnected, 2, false);
          plug.AttachOutputBuffers(0, 2, outs);
          plug.ProcessBuffers(0.0f, 512);
          plug.PassThroughBuffers(0.0f, 512);
          plug.ProcessBuffersAccumulating(0.0f, 512);
          plug.AttachInputBuffers(0, 2, dIns, 512);
          plug.AttachOutputBuffers(0, 2, dOuts);
          plug.ProcessBuffers(0.0, 512);
          plug.PassThroughBuffers(0.0, 512);
        }
      });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(out0[0], 1.0f); // processed, passed through and accumulated: the path ran
}

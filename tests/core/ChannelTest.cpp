/*
 * Exercises how an effect takes in host buffers, processes them and writes results back, checking
 * the plug-in's internal state as well as the samples. The usual order is block size, connection
 * flags, attaching of buffers, then a process or bypass call; later steps rely on what earlier
 * ones left. The shared state is the two pointer arrays and one scratch buffer per channel, so
 * many checks compare slot addresses. Small subclasses override ProcessDoubleReplacing to count
 * calls, record what arrived or emit chosen values. The last tests use them to pin down the
 * conversion between host floats and internal doubles.
 */
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
// Flattens the parsed configurations into pairs, in list order, so that one comparison covers
// their number, order and values.
std::vector<std::pair<int, int>> Configs(const IEffectBase& plug)
{
  std::vector<std::pair<int, int>> configs;
  for (int i = 0; i < plug.NChannelIO(); ++i)
    configs.emplace_back(plug.GetChannelIO(i)->mInputs, plug.GetChannelIO(i)->mOutputs);
  return configs;
}

// A plug-in whose processing doubles every input into the output of the same index and
// records whether it received one valid buffer per channel.
class Doubler : public TestEffect
{
public:
  using TestEffect::TestEffect;
  int mProcessCalls = 0;
  // Sticky: each check is joined with the previous result, so one null pointer in any call keeps
  // it false.
  bool mAllBuffersValid = true;

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override
  {
    ++mProcessCalls;
    for (int c = 0; c < NInChannels(); ++c)
      mAllBuffersValid = mAllBuffersValid && inputs[c];
    for (int c = 0; c < NOutChannels(); ++c)
    {
      mAllBuffersValid = mAllBuffersValid && outputs[c];
      // The output index also selects the input, so this hook needs at least as many inputs as
      // outputs.
      for (int s = 0; s < nFrames; ++s)
        outputs[c][s] = 2.0 * inputs[c][s];
    }
  }
};
} // namespace

TEST(ChannelIO, SpecificationStrings)
{
  struct Case
  {
    const char* spec;
    std::vector<std::pair<int, int>> configs;
    // The expected count per side is the largest in any configuration and not below zero: "1-2
    // 2-1" gives 2 in and 2 out although no single configuration has both, and "-1-2" gives 0 in.
    int nIn, nOut;
  };
  // A null specification yields no configuration at all, while an empty one yields a single 0-0.
  // In "2" the missing second number reads as 0, and in "-1-2" the first dash is a sign and the
  // second the separator.
  const Case cases[] = {
      {"1-1 2-2", {{1, 1}, {2, 2}}, 2, 2},
      {nullptr, {}, 0, 0},
      {"", {{0, 0}}, 0, 0},
      {"1-1 ", {{1, 1}, {0, 0}}, 1, 1},             // a trailing space adds an empty token
      {"1-1  2-2", {{1, 1}, {2, 2}, {2, 2}}, 2, 2}, // two spaces read the next token twice
      {"2", {{2, 0}}, 2, 0},
      {"-1-2", {{-1, 2}}, 0, 2},
      {"1-2 2-1", {{1, 2}, {2, 1}}, 2, 2},
  };
  for (const Case& c : cases)
  {
    TestEffect plug(0, c.spec);
    const char* name = c.spec ? c.spec : "(null)";
    EXPECT_EQ(Configs(plug), c.configs) << name;
    EXPECT_EQ(plug.NInChannels(), c.nIn) << name;
    EXPECT_EQ(plug.NOutChannels(), c.nOut) << name;
    EXPECT_EQ(plug.mInputPointers.GetSize(), c.nIn) << name;
    EXPECT_EQ(plug.mOutputPointers.GetSize(), c.nOut) << name;
    for (int i = 0; i < c.nIn; ++i)
    {
      // A channel refers to its slot in the pointer array rather than to a buffer, so whatever is
      // attached later reaches it through the same address. Until then the slot holds null.
      EXPECT_EQ(plug.mInChannels.Get(i)->mSource, plug.mInputPointers.Get() + i);
      EXPECT_EQ(*plug.mInChannels.Get(i)->mSource, nullptr);
      EXPECT_FALSE(plug.IsInChannelConnected(i));
    }
    for (int i = 0; i < c.nOut; ++i)
      EXPECT_EQ(plug.mOutChannels.Get(i)->mDestination, plug.mOutputPointers.Get() + i);
  }
}

TEST(ChannelIO, LegalIO)
{
  TestEffect stereo(0, "1-1 2-2");
  // A count of -1 matches anything on its side, but the other side must still occur: -1 with 2
  // fits 2-2, -1 with 3 fits nothing. Both counts must come from the same configuration, which is
  // why 1-2 is refused although 1 and 2 each appear.
  const std::tuple<int, int, bool> cases[] = {
      {1, 1, true},  {2, 2, true},  {-1, 2, true},  {2, -1, true},  {-1, -1, true},
      {1, 2, false}, {0, 0, false}, {-1, 3, false}, {3, -1, false},
  };
  for (const auto& [nIn, nOut, legal] : cases)
    EXPECT_EQ(stereo.LegalIO(nIn, nOut), legal) << nIn << "-" << nOut;

  TestEffect none(0, nullptr);
  // With no configuration to match against, even two wildcards are refused.
  EXPECT_FALSE(none.LegalIO(-1, -1));
  EXPECT_FALSE(none.LegalIO(0, 0));
  // A stored negative count is compared literally.
  TestEffect odd(0, "-1-2");
  EXPECT_TRUE(odd.LegalIO(-1, 2));
  EXPECT_FALSE(odd.LegalIO(0, 2) || odd.LegalIO(1, 2));
}

TEST(Connections, RangesAreClippedAndNegativeFirstIsZero)
{
  struct Case
  {
    int first, count;
    std::vector<bool> connected;
  };
  // A negative first channel becomes 0 and the count is kept, so {-1, 1} connects channel 0
  // instead of an empty range. The last row has a count that would overflow an int if it were
  // added to the first channel before clipping.
  const Case cases[] = {
      {0, 2, {true, true}},           {1, 5, {false, true}},  {-1, 1, {true, false}},
      {-5, 9, {true, true}},          {2, 1, {false, false}}, {0, -1, {false, false}},
      {1, 0x7FFFFFFF, {false, true}},
  };
  for (const Case& c : cases)
  {
    TestEffect plug;
    plug.SetInputChannelConnections(c.first, c.count, true);
    plug.SetOutputChannelConnections(c.first, c.count, true);
    for (int i = 0; i < 2; ++i)
    {
      EXPECT_EQ(plug.IsInChannelConnected(i), c.connected[i]) << c.first << "," << c.count;
      EXPECT_EQ(plug.IsOutChannelConnected(i), c.connected[i]) << c.first << "," << c.count;
    }
  }
  TestEffect plug;
  // Indices outside the channel list answer false, on either end.
  EXPECT_FALSE(plug.IsInChannelConnected(2));
  EXPECT_FALSE(plug.IsOutChannelConnected(-1));
}

TEST(Connections, UnconnectingPointsTheSlotAtTheScratchBuffer)
{
  TestEffect plug;
  // The block size comes first because a scratch buffer that was never sized has a null address,
  // and the comparison at the end would then say little.
  plug.SetBlockSize(8);
  plug.SetInputChannelConnections(0, 2, true);
  double host[8] = {};
  double* buffers[] = {host, host};
  // Both slots now hold the host's buffer, so the later change of slot 1 can only come from
  // unconnecting it.
  plug.AttachInputBuffers(0, 2, buffers, 8);
  plug.SetInputChannelConnections(1, 5, false);
  EXPECT_TRUE(plug.IsInChannelConnected(0));
  EXPECT_FALSE(plug.IsInChannelConnected(1));
  EXPECT_EQ(plug.mInputPointers.Get()[0], host); // left for the next attach
  EXPECT_EQ(plug.mInputPointers.Get()[1], plug.mInChannels.Get(1)->mScratch.Get());
}

TEST(Connections, LimitToStereoIO)
{
  TestEffect plug(0, "4-4");
  plug.SetBlockSize(4);
  // Only the inputs are connected beforehand. The outputs therefore show what the call does by
  // itself: 0 and 1 stay unconnected while 2 and 3 become connected.
  plug.SetInputChannelConnections(0, 4, true);
  plug.LimitToStereoIO();
  const std::vector<bool> in = {true, true, false, false};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_EQ(plug.IsInChannelConnected(i), in[i]);
    EXPECT_EQ(plug.IsOutChannelConnected(i), i >= 2); // outputs from 2 on are marked connected
  }
}

TEST(Attach, ConnectedChannelsTakeTheHostBuffersInOrder)
{
  TestEffect plug;
  plug.SetBlockSize(4);
  // Channel 0 stays unconnected to show that buffers are handed out per connected channel and not
  // by channel index.
  plug.SetInputChannelConnections(1, 1, true);
  double d0[4] = {}, d1[4] = {};
  double* doubles[] = {d0, d1};
  plug.AttachInputBuffers(0, 2, doubles, 4);
  EXPECT_EQ(plug.mInputPointers.Get()[1], d0); // the first buffer goes to channel 1

  float f0[4] = {0.5f, -1.0f, 0.25f, 2.0f};
  float* floats[] = {f0};
  // Float input is converted during the attach itself, so the slot ends up at the scratch buffer
  // and the samples are already there before any processing call.
  plug.AttachInputBuffers(0, 2, floats, 4);
  const double* scratch1 = plug.mInChannels.Get(1)->mScratch.Get();
  EXPECT_EQ(plug.mInputPointers.Get()[1], scratch1);
  EXPECT_EQ(std::vector<double>(scratch1, scratch1 + 4),
            (std::vector<double>{0.5, -1.0, 0.25, 2.0}));

  plug.SetOutputChannelConnections(0, 1, true);
  plug.SetOutputChannelConnections(1, 1, false);
  float out0[4];
  float* outs[] = {out0};
  // A float destination cannot take doubles directly. The slot therefore points at the scratch
  // buffer, and the host's pointer is kept aside for the write-back; a null there marks a channel
  // with nothing to write back.
  plug.AttachOutputBuffers(0, 2, outs);
  EXPECT_EQ(plug.mOutputPointers.Get()[0], plug.mOutChannels.Get(0)->mScratch.Get());
  EXPECT_EQ(plug.mOutChannels.Get(0)->mFloatDestination, out0);
  EXPECT_EQ(plug.mOutChannels.Get(1)->mFloatDestination, nullptr);

  double dOut[4];
  double* dOuts[] = {dOut};
  // A double buffer needs no conversion, so the slot leaves the scratch buffer and points straight
  // at the host's memory.
  plug.AttachOutputBuffers(-3, 2, dOuts); // negative first: from channel 0
  EXPECT_EQ(plug.mOutputPointers.Get()[0], dOut);
}

TEST(Attach, FloatInputWithoutFramesOnlyPointsAtTheScratchBuffer)
{
  TestEffect plug;
  plug.SetBlockSize(4);
  plug.SetInputChannelConnections(0, 2, true);
  float f0[4] = {1, 1, 1, 1};
  float* floats[] = {f0, nullptr}; // a buffer taken would be read
  plug.AttachInputBuffers(0, 2, floats, 0);
  EXPECT_EQ(plug.mInputPointers.Get()[0], plug.mInChannels.Get(0)->mScratch.Get());
  EXPECT_EQ(plug.mInputPointers.Get()[1], plug.mInChannels.Get(1)->mScratch.Get());
  // The host buffer holds ones, so a zero here shows that no sample was converted.
  EXPECT_EQ(plug.mInChannels.Get(0)->mScratch.Get()[0], 0.0);
}

TEST(BlockSize, ResizingZeroesAndKeepsUnconnectedSlotsValid)
{
  TestEffect plug;
  plug.SetBlockSize(4);
  plug.SetInputChannelConnections(0, 2, false);
  plug.mInChannels.Get(0)->mScratch.Get()[0] = 7.0;
  plug.SetBlockSize(4); // the same size keeps the contents
  EXPECT_EQ(plug.mInChannels.Get(0)->mScratch.Get()[0], 7.0);

  // This mark sits on the output side, so the resize has to clear both kinds of buffer, including
  // samples that existed before it.
  plug.mOutChannels.Get(1)->mScratch.Get()[3] = 5.0;
  plug.SetBlockSize(4096); // large enough to move every buffer
  EXPECT_EQ(plug.GetBlockSize(), 4096);
  for (int i = 0; i < 2; ++i)
  {
    for (TypedBuf<double>* scratch :
         {&plug.mInChannels.Get(i)->mScratch, &plug.mOutChannels.Get(i)->mScratch})
    {
      ASSERT_EQ(scratch->GetSize(), 4096);
      EXPECT_EQ(std::count(scratch->Get(), scratch->Get() + 4096, 0.0), 4096);
    }
    // The slot of an unconnected channel follows its buffer, so the processing never reads
    // a freed one.
    EXPECT_EQ(plug.mInputPointers.Get()[i], plug.mInChannels.Get(i)->mScratch.Get());
    // The outputs were not connected in this test, yet their slots have to follow the moved
    // buffers just as the inputs' do.
    EXPECT_EQ(plug.mOutputPointers.Get()[i], plug.mOutChannels.Get(i)->mScratch.Get());
  }
}

TEST(BlockSize, ShrinkingToZeroAndBackLeavesEmptyThenZeroedBuffers)
{
  TestEffect plug;
  plug.SetBlockSize(1024);
  plug.SetInputChannelConnections(0, 2, false);
  plug.mInChannels.Get(0)->mScratch.Get()[0] = 7.0;
  plug.SetBlockSize(0); // the host may ask for no frames at all
  EXPECT_EQ(plug.mInChannels.Get(0)->mScratch.GetSize(), 0);
  // The slot must turn null together with its buffer; keeping the old address would leave it
  // pointing at memory the buffer no longer offers.
  EXPECT_EQ(plug.mInputPointers.Get()[0], nullptr);
  plug.SetBlockSize(3);
  // Fatal on failure, since the next line reads the first element.
  ASSERT_EQ(plug.mInChannels.Get(0)->mScratch.GetSize(), 3);
  // The 7.0 written before shrinking must not reappear after growing again.
  EXPECT_EQ(plug.mInChannels.Get(0)->mScratch.Get()[0], 0.0);
  EXPECT_EQ(plug.mInputPointers.Get()[0], plug.mInChannels.Get(0)->mScratch.Get());
}

TEST(PassThrough, UnevenChannelCounts)
{
  struct Case
  {
    const char* spec;
    std::vector<std::vector<double>> expected;
  };
  // Input channel c holds c + 1 in every sample; outputs start at 9.
  const Case cases[] = {
      {"1-2", {{1, 1, 1}, {0, 0, 0}}},
      {"2-1", {{1, 1, 1}}},
      {"2-2", {{1, 1, 1}, {2, 2, 2}}},
  };
  for (const Case& c : cases)
  {
    TestEffect plug(0, c.spec);
    std::vector<std::vector<double>> in(static_cast<std::size_t>(plug.NInChannels()),
                                        std::vector<double>(3));
    std::vector<std::vector<double>> out(static_cast<std::size_t>(plug.NOutChannels()),
                                         std::vector<double>(3, 9.0));
    std::vector<double*> inPtrs, outPtrs;
    for (std::size_t i = 0; i < in.size(); ++i)
    {
      std::fill(in[i].begin(), in[i].end(), i + 1.0);
      inPtrs.push_back(in[i].data());
    }
    for (auto& o : out)
      outPtrs.push_back(o.data());
    // No block size is set here: with every channel connected to a double buffer, the slots point
    // at host memory and the scratch buffers stay out of use.
    plug.SetInputChannelConnections(0, plug.NInChannels(), true);
    plug.SetOutputChannelConnections(0, plug.NOutChannels(), true);
    plug.AttachInputBuffers(0, plug.NInChannels(), inPtrs.data(), 3);
    plug.AttachOutputBuffers(0, plug.NOutChannels(), outPtrs.data());
    plug.PassThroughBuffers(0.0, 3);
    EXPECT_EQ(out, c.expected) << c.spec;

    // The default processing hook makes the same copy on the arrays it is given.
    for (auto& o : out)
      std::fill(o.begin(), o.end(), 9.0);
    plug.ProcessBuffers(0.0, 3);
    EXPECT_EQ(out, c.expected) << c.spec;
  }
}

namespace
{
// A mono block through a stereo-capable plug-in, as the adapter drives it: channel 0 in and
// out is the host's, channel 1 is unconnected on both sides.
struct MonoBlock : testing::Test
{
  Doubler plug;
  float hostIn[4] = {0.1f, -0.5f, 0.75f, 1.0f};
  float hostOut[4] = {9, 9, 9, 9};
  float* ins[1] = {hostIn};
  float* outs[1] = {hostOut};

  void SetUp() override
  {
    plug.SetBlockSize(4);
    // Unconnecting both inputs first sends their slots to the scratch buffers; connecting channel
    // 0 again then leaves only channel 1 there.
    plug.SetInputChannelConnections(0, 2, false);
    plug.SetInputChannelConnections(0, 1, true);
    // Two channels are offered although the array holds a single pointer. That works because only
    // connected channels take a buffer, so the second entry is not read. The float samples are
    // converted here, so hostIn must be filled before this call.
    plug.AttachInputBuffers(0, 2, ins, 4);
    plug.SetOutputChannelConnections(0, 1, true);
    plug.SetOutputChannelConnections(1, 1, false);
    plug.AttachOutputBuffers(0, 2, outs);
  }
};
} // namespace

TEST_F(MonoBlock, ProcessesThroughTheHookAndWritesBackConnectedOutputs)
{
  plug.ProcessBuffers(0.0f, 4);
  EXPECT_EQ(plug.mProcessCalls, 1);
  EXPECT_TRUE(plug.mAllBuffersValid);
  // The expected value follows the internal path: widen to double, double it, narrow once at the
  // end.
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(hostOut[s], static_cast<float>(2.0 * static_cast<double>(hostIn[s])));
  // The unconnected second channel read zeros and was discarded into its scratch buffer.
  EXPECT_EQ(plug.mOutChannels.Get(1)->mScratch.Get()[0], 0.0);
}

TEST_F(MonoBlock, ZeroFramesWritesNothingBack)
{
  // Float outputs are processed into scratch memory, so hostOut can change only through the
  // write-back; with zero frames its initial 9s must survive.
  plug.ProcessBuffers(0.0f, 0);
  EXPECT_EQ(std::vector<float>(hostOut, hostOut + 4), std::vector<float>(4, 9.0f));
}

TEST_F(MonoBlock, AccumulatingAddsToTheHostBuffer)
{
  plug.ProcessBuffersAccumulating(0.0f, 4);
  // The result is narrowed first and then added in float to what the host buffer held: sample 1
  // gives 9 + 2 * -0.5 = 8, sample 3 gives 9 + 2 * 1 = 11.
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(hostOut[s], 9.0f + static_cast<float>(2.0 * static_cast<double>(hostIn[s])));
}

TEST_F(MonoBlock, BypassCopiesWithoutTheHook)
{
  plug.PassThroughBuffers(0.0f, 4);
  EXPECT_EQ(plug.mProcessCalls, 0);
  // Exact equality is fair because every float survives the trip to double and back unchanged.
  EXPECT_EQ(std::vector<float>(hostOut, hostOut + 4), std::vector<float>(hostIn, hostIn + 4));
}

namespace
{
// Writes fixed doubles, to show how they come back to the host.
class Writer : public TestEffect
{
public:
  Writer() : TestEffect(0, "1-1") {}
  // Must hold at least as many values as the block has frames, because the hook copies that many
  // without checking.
  std::vector<double> mValues;

  void ProcessDoubleReplacing(double**, double** outputs, int nFrames) override
  {
    std::copy_n(mValues.begin(), nFrames, outputs[0]);
  }
};
} // namespace

TEST(Precision, DoublesRoundToNearestFloatOnTheWayBack)
{
  Writer plug;
  // Floats just above 1 are 2^-23 apart, so 2^-24 is exactly half a step and the extra 2^-40 tips
  // the first value upward. 1e39 lies beyond the largest float, about 3.4e38.
  plug.mValues = {1.0 + 0x1p-24 + 0x1p-40, 1.0 + 0x1p-24, 1e39, -0.0};
  plug.SetBlockSize(4);
  // Only the output is connected; the hook ignores its inputs.
  plug.SetOutputChannelConnections(0, 1, true);
  float out[4];
  float* outs[] = {out};
  plug.AttachOutputBuffers(0, 1, outs);
  plug.ProcessBuffers(0.0f, 4);
  EXPECT_EQ(out[0], 1.0f + 0x1p-23f);                        // above half-way: up
  EXPECT_EQ(out[1], 1.0f);                                   // half-way: to even
  EXPECT_EQ(out[2], std::numeric_limits<float>::infinity()); // no clipping
  // Negative zero compares equal to zero, so a lost sign would slip past EXPECT_EQ.
  EXPECT_TRUE(std::signbit(out[3]));
}

TEST(Precision, ZeroScratchBuffers)
{
  TestEffect plug;
  plug.SetBlockSize(2);
  // One mark per side, on different channels and samples, so clearing only the inputs, only the
  // outputs or only the first sample would be noticed.
  plug.mInChannels.Get(1)->mScratch.Get()[1] = 3.0;
  plug.mOutChannels.Get(0)->mScratch.Get()[0] = 4.0;
  plug.ZeroScratchBuffers();
  EXPECT_EQ(plug.mInChannels.Get(1)->mScratch.Get()[1], 0.0);
  EXPECT_EQ(plug.mOutChannels.Get(0)->mScratch.Get()[0], 0.0);
}

namespace
{
// Keeps the doubles it was given and writes fixed doubles, to follow each sample through the
// conversions of a float block.
class Recorder : public TestEffect
{
public:
  Recorder() : TestEffect(0, "1-1") {}
  std::vector<double> mSeen;
  std::vector<double> mValues;

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override
  {
    // Copies the samples, so the checks do not depend on what the input buffer holds after the
    // call.
    mSeen.assign(inputs[0], inputs[0] + nFrames);
    std::copy_n(mValues.begin(), nFrames, outputs[0]);
  }
};

// Comparing bytes tells -0.0 from 0.0, which == does not. The two overloads keep each comparison
// at the width of its own type; a float widened to double first would no longer be checked as a
// float.
bool SameBits(float a, float b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

TEST(Precision, EveryFrameOfABlockOfAnyLengthConvertsAsItsCast)
{
  // The conversions work four samples at a time and the rest one by one; every position of
  // every length must come out as the scalar cast gives it, and nothing past the block is
  // touched.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Eleven samples make the lengths 1 to 11 cover zero, one and two full groups of four, each with
  // every possible remainder. The values include a subnormal, a negative zero and both infinities.
  const std::vector<float> in = {0.1f,  -0.0f, 1e-40f, -kInf, 3.5f, -2.25e30f,
                                 1e-3f, 7.0f,  -1.0f,  0.5f,  kInf};
  // These reach the edges of narrowing: 1e-50 and 5e-324 vanish to zero and -1e300 becomes
  // negative infinity. At 2 the float step is 2^-22, so 2 + 2^-23 is a tie and goes to the even
  // neighbour, 2.
  const std::vector<double> values = {
      1.0 + 0x1p-24 + 0x1p-40, 1.0 + 0x1p-24, 1e39, -0.0, 1e-50, -3.0, 0.1, -1e300,
      2.0 + 0x1p-23,           5e-324,        0.3};
  for (int frames = 1; frames <= static_cast<int>(in.size()); ++frames)
    for (bool accumulate : {false, true})
    {
      Recorder plug;
      plug.mValues = values;
      // The scratch buffers get exactly the block's length, with no spare room beyond the last
      // frame.
      plug.SetBlockSize(frames);
      plug.SetInputChannelConnections(0, 1, true);
      plug.SetOutputChannelConnections(0, 1, true);
      std::vector<float> hostIn = in;
      // One element more than the longest block, so that even 11 frames leave a sample behind the
      // end to check.
      std::vector<float> hostOut(in.size() + 1, 0.75f);
      float* ins[] = {hostIn.data()};
      float* outs[] = {hostOut.data()};
      plug.AttachInputBuffers(0, 1, ins, frames);
      plug.AttachOutputBuffers(0, 1, outs);
      if (accumulate)
        plug.ProcessBuffersAccumulating(0.0f, frames);
      else
        plug.ProcessBuffers(0.0f, frames);
      // Fatal on failure, since the loop below indexes mSeen up to this count.
      ASSERT_EQ(plug.mSeen.size(), static_cast<std::size_t>(frames));
      for (int s = 0; s < frames; ++s)
      {
        EXPECT_TRUE(SameBits(plug.mSeen[s], static_cast<double>(in[s])))
            << frames << " frames, sample " << s;
        const float narrowed = static_cast<float>(values[s]);
        EXPECT_TRUE(SameBits(hostOut[s], accumulate ? 0.75f + narrowed : narrowed))
            << frames << " frames, sample " << s << (accumulate ? ", accumulating" : "");
      }
      for (std::size_t s = frames; s < hostOut.size(); ++s)
        EXPECT_EQ(hostOut[s], 0.75f) << frames << " frames, sample " << s;
    }
}

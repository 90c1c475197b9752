// The Audio Unit client's render paths on the built bundle: the planes through either call, the
// fast-dispatch functions only where a client asked for them.
#include "RenderClient.h"
#include "DefaultBundle.h"
#include "UnitInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tovrix::host;

namespace
{

constexpr UInt32 kFrames = 64;
constexpr StreamSetup kStereo{48000.0, 2, 2, 512};

// Two blocks of a tone in both channels through `call`, the second at the sample time after the
// first; the output of both blocks, one plane per channel.
std::vector<std::vector<float>> twoBlocks(RenderClient& client, RenderCall call)
{
  std::vector<float> tone(2 * kFrames);
  for (UInt32 i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<float>(0.5 * std::sin(0.07 * i));
  std::vector<std::vector<float>> out(2, std::vector<float>(2 * kFrames));
  for (UInt32 block = 0; block < 2; ++block)
  {
    const float* in[2] = {tone.data() + block * kFrames, tone.data() + block * kFrames};
    float* outs[2] = {out[0].data() + block * kFrames, out[1].data() + block * kFrames};
    EXPECT_EQ(client.render(call, in, outs, kFrames), noErr);
  }
  return out;
}

} // namespace

TEST(RenderClient, RendersPlanesThroughEitherCallFastDispatchOnlyWhereAskedFor)
{
  const UnitInstance instance(defaultBundlePath());
  std::vector<std::vector<float>> bySelector;
  {
    RenderClient client(instance.unit(), kStereo);
    EXPECT_EQ(client.fast().render, nullptr);
    std::vector<float> left(kFrames), right(kFrames);
    const float* in[2] = {left.data(), right.data()};
    float* out[2] = {left.data(), right.data()};
    EXPECT_EQ(client.render(RenderCall::FastDispatch, in, out, kFrames), badComponentSelector);
    bySelector = twoBlocks(client, RenderCall::Selector);
  }
  EXPECT_NE(bySelector[1], std::vector<float>(2 * kFrames)) << "the tone did not come through";
  const UnitInstance fresh(defaultBundlePath());
  RenderClient client(fresh.unit(), kStereo, {}, Calls::SelectorsAndFastDispatch);
  EXPECT_EQ(twoBlocks(client, RenderCall::FastDispatch), bySelector);
}

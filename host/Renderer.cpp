/*
 * Feeds audio to a unit in blocks through one RenderClient, which both public paths reach by way
 * of renderBlock. process cuts whole planar buffers into blocks and points the client straight
 * into them, while processInterleaved takes a single block and goes through the two planar member
 * buffers. Those buffers are overwritten on each call, so calls on one Renderer must not overlap.
 */
#include "Renderer.h"

#include "HostError.h"
#include "Status.h"

#include <algorithm>
#include <cstddef>

namespace tovrix::host
{

Renderer::Renderer(AudioUnit unit, double sampleRate, UInt32 channels)
    : mClient(unit, {sampleRate, channels, channels, kMaxFramesPerSlice}), mChannels(channels),
      mPlanarIn(std::size_t{channels} * kMaxFramesPerSlice),
      mPlanarOut(std::size_t{channels} * kMaxFramesPerSlice)
{
}

void Renderer::renderBlock(const float* const* input, float* const* output, UInt32 frames)
{
  checkStatus(mClient.render(RenderCall::Selector, input, output, frames), "a render call");
}

std::vector<std::vector<float>> Renderer::process(const std::vector<std::vector<float>>& input,
                                                  UInt32 block,
                                                  const std::function<void(std::size_t)>& progress)
{
  if (input.size() != mChannels)
    throw HostError("the audio has " + std::to_string(input.size()) +
                    " channels, the unit was set up for " + std::to_string(mChannels));
  // The first channel sets the length for all, so the others must be at least as long.
  const std::size_t total = input.empty() ? 0 : input.front().size();
  std::vector<std::vector<float>> output(mChannels, std::vector<float>(total));
  std::vector<const float*> in(mChannels);
  std::vector<float*> out(mChannels);
  for (std::size_t position = 0; position < total;)
  {
    // The last block may be shorter: 1000 frames in blocks of 512 render as 512 and 488. The block
    // size must lie between 1 and kMaxFramesPerSlice; with 0 the position would never advance.
    const auto frames = static_cast<UInt32>(std::min<std::size_t>(block, total - position));
    for (UInt32 c = 0; c < mChannels; ++c)
    {
      in[c] = input[c].data() + position;
      out[c] = output[c].data() + position;
    }
    renderBlock(in.data(), out.data(), frames);
    position += frames;
    if (progress) progress(position);
  }
  return output;
}

void Renderer::processInterleaved(const float* input, float* output, UInt32 frames)
{
  // Each channel has kMaxFramesPerSlice samples in the planar buffers, so a longer block would run
  // into the next channel's plane or past the end.
  if (frames > kMaxFramesPerSlice)
    throw HostError("a block of " + std::to_string(frames) + " frames is more than the " +
                    std::to_string(kMaxFramesPerSlice) + " the unit was set up for");
  std::vector<const float*> in(mChannels);
  std::vector<float*> out(mChannels);
  for (UInt32 c = 0; c < mChannels; ++c)
  {
    in[c] = mPlanarIn.data() + c * kMaxFramesPerSlice;
    out[c] = mPlanarOut.data() + c * kMaxFramesPerSlice;
    // In stereo, frame 3 of channel 1 is read from input[7] and stored at index 4099.
    for (UInt32 f = 0; f < frames; ++f)
      mPlanarIn[c * kMaxFramesPerSlice + f] = input[f * mChannels + c];
  }
  renderBlock(in.data(), out.data(), frames);
  for (UInt32 c = 0; c < mChannels; ++c)
    for (UInt32 f = 0; f < frames; ++f)
      output[f * mChannels + c] = out[c][f];
}

} // namespace tovrix::host

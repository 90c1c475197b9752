// One pass of a signal through an effect, block by block, the way a host's audio thread calls it.
#pragma once

#include "StereoEffect.h"
#include "StereoSignal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Sends the whole signal through the effect in blocks of blockFrames, into one output block
// that is reused as a host reuses its buffers; after each block calls
// onBlock(offset, frames, outLeft, outRight) with the block's place in the signal.
template <class OnBlock>
void RunThrough(StereoEffect& effect, const StereoSignal& signal, std::uint32_t blockFrames,
                OnBlock&& onBlock)
{
  std::vector<float> outLeft(blockFrames);
  std::vector<float> outRight(blockFrames);
  for (std::size_t offset = 0; offset < signal.Frames(); offset += blockFrames)
  {
    const auto frames =
        static_cast<std::uint32_t>(std::min<std::size_t>(blockFrames, signal.Frames() - offset));
    effect.Process(signal.left.data() + offset, signal.right.data() + offset, outLeft.data(),
                   outRight.data(), frames);
    onBlock(offset, frames, outLeft.data(), outRight.data());
  }
}

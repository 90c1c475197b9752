/*
 * Sizes the record in whole max_align_t elements so that it is aligned for an AudioBufferList, and
 * keeps any samples of its own in one block, channel after channel.
 */
#include "BufferList.h"

#include <algorithm>

namespace tovrix::host
{

// The sum is rounded up: with an 8-byte header and 16-byte buffers and alignment, two buffers give
// (8 + 32 + 15) / 16 = 3 elements, 48 bytes.
BufferList::BufferList(UInt32 count, UInt32 frames, bool ownBuffers)
    : mRecord((offsetof(AudioBufferList, mBuffers) +
               sizeof(AudioBuffer) * std::max<UInt32>(count, 1) + sizeof(std::max_align_t) - 1) /
              sizeof(std::max_align_t))
{
  get()->mNumberBuffers = count;
  if (ownBuffers) mSamples.assign(std::size_t{count} * frames, 0.0F);
  // Runs after the samples are allocated, as the pointers go into that block.
  for (UInt32 c = 0; c < count; ++c)
    point(c, ownBuffers ? mSamples.data() + std::size_t{c} * frames : nullptr, frames);
}

const float* BufferList::channel(UInt32 c) const
{
  return static_cast<const float*>(
      reinterpret_cast<const AudioBufferList*>(mRecord.data())->mBuffers[c].mData);
}

} // namespace tovrix::host

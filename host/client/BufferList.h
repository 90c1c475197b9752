#pragma once

#include <AudioUnit/AudioUnit.h>

#include <cstddef>
#include <vector>

namespace tovrix::host
{

// An AudioBufferList with room for `count` mono buffers, the record itself declaring only one.
class BufferList
{
public:
  // Buffers of `frames` samples: silent samples of its own, or with `ownBuffers` false none, for
  // the unit to give its own (or point() to set).
  BufferList(UInt32 count, UInt32 frames, bool ownBuffers);
  // A copy would point into the original's samples.
  BufferList(const BufferList&) = delete;
  BufferList& operator=(const BufferList&) = delete;

  AudioBufferList* get() { return reinterpret_cast<AudioBufferList*>(mRecord.data()); }
  // Buffer c's samples: its own, a caller's, or where the unit put them.
  const float* channel(UInt32 c) const;
  // Points buffer c at `frames` samples of `data`; a null `data` asks the unit for its own.
  void point(UInt32 c, float* data, UInt32 frames)
  {
    get()->mBuffers[c] = AudioBuffer{1, frames * static_cast<UInt32>(sizeof(float)), data};
  }

private:
  std::vector<std::max_align_t> mRecord;
  std::vector<float> mSamples;
};

} // namespace tovrix::host

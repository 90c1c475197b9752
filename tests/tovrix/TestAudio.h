#pragma once

// Audio the host tests write into their input files.
#include "AudioFile.h"

#include <cstdint>
#include <vector>

// Noise of a fixed sequence in ±0.4, so every run writes the same file.
inline tovrix::host::Audio noise(std::size_t channels, std::size_t frames, double rate = 48000)
{
  tovrix::host::Audio a;
  a.sampleRate = rate;
  a.channels.assign(channels, std::vector<float>(frames));
  std::uint32_t state = 12345;
  for (auto& ch : a.channels)
    for (auto& s : ch)
    {
      state = state * 1664525U + 1013904223U;
      s = static_cast<float>(static_cast<double>(state) / 4294967296.0 - 0.5) * 0.8F;
    }
  return a;
}

// Two channels of audio as separate buffers, the form every plug-in here reads and writes.
#pragma once

#include <cstddef>
#include <vector>

struct StereoSignal
{
  std::vector<float> left;
  std::vector<float> right;

  std::size_t Frames() const { return left.size(); }
};

#pragma once

#include <array>
#include <cstring>
#include <vector>

// Two channels of doubles with the pointer arrays the processing takes.
struct StereoBlock
{
  explicit StereoBlock(std::size_t frames, double value = 0.0)
      : left(frames, value), right(frames, value)
  {
  }

  const double* const* in() { return reset(); }
  double* const* out() { return reset(); }
  std::size_t frames() const { return left.size(); }

  std::vector<double> left;
  std::vector<double> right;

private:
  double* const* reset()
  {
    mPointers = {left.data(), right.data()};
    return mPointers.data();
  }
  std::array<double*, 2> mPointers{};
};

// Equal bits, or both NaN: a NaN's payload depends on the order a compiler gives a commutative
// operation's operands and carries no sound.
inline bool sameSample(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b);
}

/*
 * Runs the equalizer engine on a double-precision copy of the timed signal; the caller's left
 * pointer serves only to find the block's place in that copy.
 */
#include "EngineAlone.h"

#include "EqualizerParams.h"

#include <functional>
#include <stdexcept>

// mTimed is a reference and Process compares addresses with its buffer, so the signal must outlive
// this object and stay in place.
EngineAlone::EngineAlone(const StereoSignal& timed, double sampleRate, std::uint32_t maxBlockFrames,
                         std::span<const AuParameter> parameters)
    : mTimed(timed), mSampleRate(sampleRate), mLeft(timed.left.begin(), timed.left.end()),
      mRight(timed.right.begin(), timed.right.end()), mOutLeft(maxBlockFrames),
      mOutRight(maxBlockFrames)
{
  for (const AuParameter& p : parameters)
    applyParameter(mSettings, static_cast<int>(p.id), p.value);
}

void EngineAlone::Process(const float* inLeft, const float*, float*, float*, std::uint32_t frames)
{
  // std::less orders pointers into different buffers too, where < would not be defined.
  const float* first = mTimed.left.data();
  const std::less<const float*> before;
  // Checking frames against the signal length first keeps the subtraction from wrapping. With 1000
  // frames and blocks of 64, the last offset accepted is 936.
  if (frames > mOutLeft.size() || frames > mTimed.Frames() || before(inLeft, first) ||
      before(first + (mTimed.Frames() - frames), inLeft))
    throw std::logic_error("the engine alone runs only blocks of the timed signal");
  const auto offset = static_cast<std::size_t>(inLeft - first);
  const double* inputs[2] = {mLeft.data() + offset, mRight.data() + offset};
  double* outputs[2] = {mOutLeft.data(), mOutRight.data()};
  mEngine.process(mSettings, mSampleRate, 0.0, inputs, outputs, static_cast<int>(frames));
}

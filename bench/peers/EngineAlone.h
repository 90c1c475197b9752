// TOVRIX's engine on its own, without a plug-in format around it: what the formats' path around
// the engine (host buffers, conversions, channel pointers, block splitting) is measured against.
#pragma once

#include "AuEffect.h"
#include "EqualizerEngine.h"
#include "StereoEffect.h"
#include "StereoSignal.h"

#include <cstdint>
#include <span>
#include <vector>

class EngineAlone final : public StereoEffect
{
public:
  // The engine on the start-up path with TOVRIX's parameters, for blocks of timed: a copy of it
  // in double precision is made here, so a block costs the engine's processing and nothing else.
  EngineAlone(const StereoSignal& timed, double sampleRate, std::uint32_t maxBlockFrames,
              std::span<const AuParameter> parameters);

  // Only for blocks of the signal given at construction (throws std::logic_error otherwise);
  // the engine writes into its own double buffers and the float outputs are left alone.
  void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
               std::uint32_t frames) override;

private:
  const StereoSignal& mTimed;
  double mSampleRate;
  SharedEqualizerSettings mSettings;
  EqualizerEngine mEngine;
  std::vector<double> mLeft, mRight, mOutLeft, mOutRight;
};

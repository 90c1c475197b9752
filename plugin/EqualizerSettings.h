#pragma once

#include "ParameterTable.h"

#include <atomic>

// The eleven values the parameter hook derives from the parameters and the processing reads,
// with the values of the default parameters until the first parameter reset.
template <typename T> struct BasicEqualizerSettings
{
  T mGainL{kParameters[kGainL].defaultSetting()};
  T mGainM{kParameters[kGainM].defaultSetting()};
  T mGainH{kParameters[kGainH].defaultSetting()};
  T mFreqL{kParameters[kFreqL].defaultSetting()};
  T mFreqM{kParameters[kFreqM].defaultSetting()};
  T mFreqH{kParameters[kFreqH].defaultSetting()};
  T mLowCutFreq{kParameters[kLCut].defaultSetting()};
  T mHighCutFreq{kParameters[kHCut].defaultSetting()};
  T mQH{kParameters[kHiq].defaultSetting()};
  T mQM{kParameters[kMiq].defaultSetting()};
  T mQL{kParameters[kLiq].defaultSetting()};

  bool operator==(const BasicEqualizerSettings&) const = default;
};

// One frame's (or one block's) view of the settings.
using EqualizerSettings = BasicEqualizerSettings<double>;

// The hook writes these on the host's or the editor's thread while the audio thread reads them.
// Each is one 64-bit value written and read whole and publishes nothing else, so relaxed
// ordering is enough; a change reaches the processing at its next read.
using SharedEqualizerSettings = BasicEqualizerSettings<std::atomic<double>>;
static_assert(std::atomic<double>::is_always_lock_free,
              "the audio thread must not wait on a setting");

inline EqualizerSettings snapshot(const SharedEqualizerSettings& s)
{
  constexpr auto r = std::memory_order_relaxed;
  return {s.mGainL.load(r), s.mGainM.load(r), s.mGainH.load(r),      s.mFreqL.load(r),
          s.mFreqM.load(r), s.mFreqH.load(r), s.mLowCutFreq.load(r), s.mHighCutFreq.load(r),
          s.mQH.load(r),    s.mQM.load(r),    s.mQL.load(r)};
}

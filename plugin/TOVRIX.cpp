#include "TOVRIX.h"

#include "EqualizerParams.h"
#include "TOVRIXEditor.h"

#include <memory>
#include <utility>

namespace
{
constexpr int kNumPresets = 1;
constexpr int kVendorVersion = 0x10000;
constexpr int kUniqueID = 0x54767831;       // 'Tvx1', the component subtype
constexpr int kManufacturerID = 0x506C7367; // 'Plsg'
constexpr int kLatency = 0;
constexpr int kSidechainChannels = 0;
} // namespace

TOVRIX::TOVRIX(IEffectInstanceInfo instanceInfo)
    : IEffectFormat(std::move(instanceInfo), kNumParams, "1-1 2-2", kNumPresets, "TOVRIX", "",
                    "PalisadeSignals", kVendorVersion, kUniqueID, kManufacturerID, kLatency, false,
                    false, false, kSidechainChannels)
{
  GetParam(kGainL)->InitDouble("GainL", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  GetParam(kFreqL)->InitInt("FreqL", 0, 0, 11);
  GetParam(kGainM)->InitDouble("GainM", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  GetParam(kFreqM)->InitInt("FreqM", 0, 0, 11);
  GetParam(kGainH)->InitDouble("GainH", 0.0, -16.0, 16.0, 0.01, "", "", 1.0);
  GetParam(kFreqH)->InitInt("FreqH", 0, 0, 11);
  GetParam(kLCut)->InitInt("LCut", 5, 0, 5);
  GetParam(kHCut)->InitInt("HCut", 0, 0, 5);
  GetParam(kBypass)->InitInt("Bypass", 0, 0, 1);
  GetParam(kHiq)->InitInt("Hiq", 1, 0, 1);
  GetParam(kMiq)->InitInt("Miq", 1, 0, 1);
  GetParam(kLiq)->InitInt("Liq", 1, 0, 1);
  AttachGraphics(MakeEditor(this));
  MakeDefaultPreset("-", kNumPresets);
}

void TOVRIX::Reset()
{
  const Mutex::Lock lock(mMutex);
}

void TOVRIX::OnParamChange(int paramIdx)
{
  const Mutex::Lock lock(mMutex);
  if (const IParam* param = GetParam(paramIdx))
    applyParameter(mSettings, paramIdx, param->GetValue());
}

void TOVRIX::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames)
{
  mEngine.process(mSettings, GetSampleRate(), GetParam(kBypass)->GetValue(), inputs, outputs,
                  nFrames);
}

std::unique_ptr<IEffectFormat> MakePlug()
{
  static Mutex sMutex;
  const Mutex::Lock lock(sMutex);
  IEffectInstanceInfo info;
  info.mBundleIdentifier.Set(TOVRIX_BUNDLE_ID);
  info.mViewClassName.Set("TOVRIX_View");
  return std::make_unique<TOVRIX>(std::move(info));
}

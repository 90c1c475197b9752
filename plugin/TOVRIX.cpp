#include "TOVRIX.h"

#include "EqualizerParams.h"
#include "TOVRIXDescription.h"
#include "TOVRIXEditor.h"

#include <utility>

TOVRIX::TOVRIX(IEffectInstanceInfo instanceInfo)
    : IEffectFormat(std::move(instanceInfo), kTOVRIXDescription)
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
  MakeDefaultPreset("-", kTOVRIXDescription.mNPresets);
}

void TOVRIX::Reset()
{
  const Mutex::Lock lock(mMutex);
}

void TOVRIX::ClearHistory()
{
  mEngine.clearHistory();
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

IEFFECT_FORMAT_PLUGIN(TOVRIX, kTOVRIXDescription)

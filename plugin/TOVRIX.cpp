#include "TOVRIX.h"

#include "EqualizerParams.h"
#include "TOVRIXDescription.h"
#include "TOVRIXEditor.h"

#include <utility>

TOVRIX::TOVRIX(IEffectInstanceInfo instanceInfo)
    : IEffectFormat(std::move(instanceInfo), kTOVRIXDescription)
{
  for (int idx = 0; idx < kNumParams; ++idx)
  {
    const ParameterInfo& p = kParameters[static_cast<std::size_t>(idx)];
    if (p.kind == ParamKind::kDouble)
      GetParam(idx)->InitDouble(p.name, p.defaultValue, p.minValue, p.maxValue, p.step, "", "",
                                1.0);
    else
      GetParam(idx)->InitInt(p.name, static_cast<int>(p.defaultValue), static_cast<int>(p.minValue),
                             static_cast<int>(p.maxValue));
  }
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

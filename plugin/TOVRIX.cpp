/*
 * Connects the equalizer engine to the plug-in base: the parameter hook writes the settings under
 * the mutex, and each audio block passes them to the engine with the current sample rate and
 * bypass value.
 */
#include "TOVRIX.h"

#include "EqualizerParams.h"
#include "TOVRIXDescription.h"
#include "TOVRIXEditor.h"
#include "TOVRIXParams.h"

#include <utility>

TOVRIX::TOVRIX(IEffectInstanceInfo instanceInfo)
    : IEffectFormat(std::move(instanceInfo), kTOVRIXDescription)
{
  // The parameters are declared first, since the editor's controls refer to them by index.
  InitTOVRIXParams(*this);
  AttachGraphics(MakeEditor(this));
  MakeDefaultPreset("-", kTOVRIXDescription.mNPresets);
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

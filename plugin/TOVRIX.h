#pragma once

#include "EqualizerEngine.h"
#include "EqualizerSettings.h"
#include "IEffectFormat.h"

// The equalizer plug-in: three stepped peaking bands with width switches, a stepped low and high
// cut, a bypass switch and a faint saturation term. The same class builds for every format:
// IEffectFormat is the format's adapter, found through the format target's include path (the
// Audio Unit's in au/format/, the LV2 one's in lv2/format/). The LV2 editor, which runs apart
// from the plug-in, has a plug-in object of its own without the sound: TOVRIXEditorPlug.
//
// Threads: OnParamChange runs on the host's or the editor's thread under mMutex and only stores
// settings; ProcessDoubleReplacing runs on the audio thread without the lock and reads them
// (relaxed atomics). The sections belong to the audio thread alone.
class TOVRIX : public IEffectFormat
{
public:
  explicit TOVRIX(IEffectInstanceInfo instanceInfo);

  // Reset is the base's: it waits for a parameter change in progress and keeps the section
  // states, so a host reset leaves the output continuous.
  // Silences the sections, for a host that re-activates the plug-in.
  void ClearHistory() override;
  void OnParamChange(int paramIdx) override;
  // Reads input channels 0 and 1 and writes output channels 0 and 1; in the mono configuration
  // the base supplies its scratch buffer as the second channel.
  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override;

private:
  // mGainL ... mQL, as the parameter hook derives them.
  SharedEqualizerSettings mSettings;
  // The twelve sections, left and right for each of the six stages.
  EqualizerEngine mEngine;
};

#pragma once

// IEffectLV2Base: what both sides of an LV2 plug-in (the plug-in's shared object and its
// editor's) share: how a control port's value reads as its parameter's, and the answers for the
// host services LV2 does not carry: no transport position, tempo or time signature, no MIDI
// output, no editor resizing, no program-change notice.

#include "core/IEffectBase.h"
#include "core/IEffectDescription.h"

// The description of the plug-in a shared object serves: the factory macro (IEFFECT_LV2_PLUGIN,
// or IEFFECT_LV2UI_PLUGIN in the editor's) defines it, so that the descriptors read the plug-in's
// identity from it without building an instance.
const IEffectDescription& PlugDescription();

class IEffectLV2Base : public IEffectBase
{
public:
  // The description outlives the object (a plug-in's is a constant of the program).
  explicit IEffectLV2Base(const IEffectDescription& description);

  const IEffectDescription& Description() const { return mDescription; }
  // The parameter value a control port's value stands for: the value itself, except on the
  // plug-in's bypass switch, which the Turtle declares lv2:toggled: a host takes any value
  // above zero as on there, so it reads as 1, any other as 0.
  double FromControlPort(int paramIdx, float value) const;

  void InformHostOfProgramChange() override {}
  int GetSamplePos() override { return 0; }
  double GetTempo() override { return 0.0; }
  // Both 0: no time signature is known.
  void GetTimeSig(int* numerator, int* denominator) override;
  void GetTime(ITimeInfo*) override {}
  void ResizeGraphics(int, int) override {}
  bool SendMidiMsg(IMidiMsg*) override { return false; }

private:
  const IEffectDescription& mDescription;
  int mBypassParam;
};

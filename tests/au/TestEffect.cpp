// A small pass-through unit for the adapter's tests: output = input × "Gain", and "Mode" sets
// the latency. Built three times: as an effect ("1-1 2-2", with an editor context that records
// what it is given); with AU_TEST_SYNTH as an instrument with a side-chain input ("2-4", one
// auxiliary channel, two output buses, no editor, a tail of 4410 samples); with AU_TEST_WIDE as an
// effect with more channels than a bus may pull ("130-130").
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "au/IEffectAU.h"
#include "au/IEffectAUPlugin.h"
#include "graphics/IControl.h"
#include "graphics/IGraphics.h"
#include "tests/au/TestEffectDescription.h"
#include "tests/au/TestEffectProbe.h"
#include "tests/support/WindowlessGraphics.h"

namespace
{
enum EParams
{
  kGain = 0,
  kMode,
  kNumParams
};
static_assert(kTestEffectDescription.mNParams == kNumParams);

// The editor as far as the adapter reaches it: a context without a window system
// (WindowlessGraphics), and one control per parameter that records the values pushed into it.
class RecordingControl : public IControl
{
public:
  RecordingControl(IEffectBase* plug, int paramIdx, TestEffectProbe& probe)
      : IControl(plug, IRECT(0, 0, 10, 10), paramIdx), mProbe(probe)
  {
  }
  bool Draw(IGraphics*) override { return true; }
  // Records the value before the base class handles it, so the list shows what was pushed in, in
  // push order.
  void SetValueFromPlug(double value) override
  {
    mProbe.guiValues.push_back({ParamIdx(), value});
    IControl::SetValueFromPlug(value);
  }

private:
  TestEffectProbe& mProbe;
};

class AUTestEffect;
// Declared ahead of the class because the lambdas in its constructor call it.
AUTestEffect* Self(void* storage);

class AUTestEffect : public IEffectAU
{
public:
  explicit AUTestEffect(IEffectInstanceInfo info)
      : IEffectAU(std::move(info), kTestEffectDescription)
  {
    GetParam(kGain)->InitDouble("Gain", 1.0, 0.0, 2.0, 0.01, "x");
    GetParam(kMode)->InitInt("Mode", 0, 0, 3, "", "Settings");
    const char* modes[] = {"off", "low", "mid", "high"};
    for (int i = 0; i < 4; ++i)
    {
      GetParam(kMode)->SetDisplayText(i, modes[i]);
    }
#if !defined(AU_TEST_SYNTH) && !defined(AU_TEST_WIDE)
    auto graphics = std::make_unique<WindowlessGraphics>(this, 40, 20);
    for (int i = 0; i < kNumParams; ++i)
    {
      graphics->AttachControl(new RecordingControl(this, i, mProbe));
    }
    AttachGraphics(graphics.release());
#endif
#if defined(AU_TEST_SYNTH)
    mTailSize = 4410;
#endif
    MakeDefaultPreset("-", 1);
    MakePreset("Loud", 2.0, 1);
    mProbe.calls = {
        [](void* s) { return Self(s)->GetTempo(); },
        [](void* s) { return Self(s)->GetSamplePos(); },
        [](void* s, int* n, int* d) { Self(s)->GetTimeSig(n, d); },
        [](void* s, ITimeInfo* info) { Self(s)->GetTime(info); },
        [](void* s, int idx) { Self(s)->BeginInformHostOfParamChange(idx); },
        [](void* s, int idx, double value) { Self(s)->SetParameterFromGUI(idx, value); },
        [](void* s, int idx) { Self(s)->EndInformHostOfParamChange(idx); },
        [](void* s) { Self(s)->InformHostOfProgramChange(); },
        [](void* s) { return Self(s)->NPresets(); },
    };
  }

  TestEffectProbe& Probe()
  {
    return mProbe;
  }

  void Reset() override
  {
    Mutex::Lock lock(mMutex);
    if (mProbe.throwOnReset.exchange(false)) throw std::bad_alloc();
    mProbe.log += "R";
  }

  void OnActivate(bool active) override
  {
    Mutex::Lock lock(mMutex);
    mProbe.log += active ? "A1" : "A0";
  }

  void OnParamChange(int paramIdx) override
  {
    Mutex::Lock lock(mMutex);
    // The log is appended to, not concatenated: GCC 12 misreads `"P" + std::string` when
    // optimizing fully and reports an overlapping copy (-Wrestrict).
    mProbe.log.append("P").append(std::to_string(paramIdx));
    if (paramIdx == kMode)
    {
      const int latency = static_cast<int>(GetParam(kMode)->GetValue()) * 64;
      if (latency != GetLatency())
      {
        SetLatency(latency);
      }
    }
  }

  void OnHostIdentified() override
  {
    char version[16];
    std::snprintf(version, sizeof(version), "%x", GetHostVersion(false));
    mProbe.log.append("H").append(std::to_string(GetHost())).append(":").append(version);
  }

  void ProcessMidiMsg(IMidiMsg* msg) override
  {
    mProbe.log.append("M").append(std::to_string(msg->mStatus)).append(",");
    mProbe.log.append(std::to_string(msg->mData1)).append(",").append(std::to_string(msg->mData2));
    mProbe.log.append("@").append(std::to_string(msg->mOffset));
  }

  void ProcessSysEx(ISysEx* sysex) override
  {
    mProbe.log.append("X").append(std::to_string(sysex->mSize));
  }

  void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) override
  {
    // Read once, so the gain is constant across the block.
    const double gain = GetParam(kGain)->GetValue();
    unsigned inMask = 0, outMask = 0;
    // The mask has 32 bits and a shift by 32 or more is undefined, so the wide build's later
    // channels are not recorded. Two connected inputs give 3.
    for (int c = 0; c < std::min(NInChannels(), 32); ++c)
    {
      inMask |= IsInChannelConnected(c) ? 1u << c : 0u;
    }
    for (int c = 0; c < NOutChannels(); ++c)
    {
      // The condition groups as (c < 32 && connected), so the shift runs only for channels that
      // fit the mask. The loop itself must still visit every output to fill it.
      outMask |= c < 32 && IsOutChannelConnected(c) ? 1u << c : 0u;
      for (int i = 0; i < nFrames; ++i)
      {
        // Outputs without a matching input are silenced: with 2 inputs and 4 outputs, channels 2
        // and 3 get zeros.
        outputs[c][i] = c < NInChannels() ? inputs[c][i] * gain : 0.0;
      }
    }
    mProbe.inputsConnected = inMask;
    mProbe.outputsConnected = outMask;
    mProbe.lastFrames = nFrames;
    // Raised last, so a test that sees the new count also sees the masks and frame count stored by
    // that call.
    ++mProbe.processCalls;
  }

private:
  TestEffectProbe mProbe;
};

AUTestEffect* Self(void* storage)
{
  // The storage holds an IEffectAU pointer. Casting to that type first lets the second cast apply
  // any base-to-derived offset, which a direct cast from void* would skip.
  return static_cast<AUTestEffect*>(static_cast<IEffectAU*>(storage));
}
} // namespace

IEFFECT_AU_PLUGIN(AUTestEffect, kTestEffectDescription)

extern "C"
{
  // Found by name through dlsym, hence the C linkage and default visibility. The probe is a member
  // of the effect, so the pointer is valid only while the instance lives.
  __attribute__((visibility("default"))) TestEffectProbe* AUTest_Probe(void* storage)
  {
    return &Self(storage)->Probe();
  }
}

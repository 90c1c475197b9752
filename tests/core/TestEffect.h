#pragma once

// A small plug-in over IEffectBase for the core suites: it answers the adapter's operations
// the way a host adapter would, and records the calls the base makes into it.

#include "core/IEffectBase.h"
#include "graphics/IControl.h"
#include "graphics/IGraphics.h"
#include "tests/support/WindowlessGraphics.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The unique ID of every TestEffect, 'Tst1'.
constexpr int kTestEffectID = 0x54737431;

class TestEffect : public IEffectBase
{
public:
  explicit TestEffect(int nParams = 12, const char* channelIO = "1-1 2-2", int nPresets = 1,
                      int version = 0x10000, const char* name = "TestEffect", EAPI api = kAPIAU,
                      bool stateAsChunk = false)
      : IEffectBase(nParams, channelIO, nPresets, name, "TestProduct", "TestMaker", version,
                    kTestEffectID, 0x546D6B72, 0, false, stateAsChunk, false, api)
  {
  }

  // The protected fields the suites look into.
  using IEffectBase::mCurrentPreset;
  using IEffectBase::mInChannels;
  using IEffectBase::mInputBusLabels;
  using IEffectBase::mInputPointers;
  using IEffectBase::mOutChannels;
  using IEffectBase::mOutputBusLabels;
  using IEffectBase::mOutputPointers;
  using IEffectBase::mPresets;

  // Every call of a recorded hook, in order: "change 3", "inform 3", "presets", "program", ...
  std::vector<std::string> mCalls;
  std::vector<int> mParamChanges;
  // OnParamChange throws for this index (to show the lock is released on the way out).
  int mThrowOnParam = -1;
  double mTempo = 120.0;
  // SendMidiMsg answers these in turn, then true.
  std::vector<bool> mSendResults;
  int mMidiSent = 0;

  void OnParamChange(int paramIdx) override
  {
    IEffectBase::OnParamChange(paramIdx);
    mParamChanges.push_back(paramIdx);
    mCalls.push_back("change " + std::to_string(paramIdx));
    if (paramIdx == mThrowOnParam) throw std::runtime_error("hook failed");
  }
  void BeginInformHostOfParamChange(int) override {}
  void InformHostOfParamChange(int paramIdx, double) override
  {
    mCalls.push_back("inform " + std::to_string(paramIdx));
  }
  void EndInformHostOfParamChange(int) override {}
  void InformHostOfProgramChange() override { mCalls.push_back("program"); }
  int GetSamplePos() override { return 0; }
  double GetTempo() override { return mTempo; }
  void GetTimeSig(int*, int*) override {}
  void GetTime(ITimeInfo*) override {}
  void ResizeGraphics(int, int) override {}
  bool SendMidiMsg(IMidiMsg*) override
  {
    const bool result =
        mMidiSent < static_cast<int>(mSendResults.size()) ? mSendResults[mMidiSent] : true;
    ++mMidiSent;
    return result;
  }
  void PresetsChangedByHost() override { mCalls.push_back("presets"); }
};

// Sets every parameter to a value of its own (plain, inside its range) so that a restore
// shows which values came back.
inline void InitTestParams(IEffectBase& plug)
{
  for (int i = 0; i < plug.NParams(); ++i)
  {
    if (i % 2 == 0)
      plug.GetParam(i)->InitDouble(("Gain" + std::to_string(i)).c_str(), 0.0, -16.0, 16.0, 0.01);
    else
      plug.GetParam(i)->InitInt(("Step" + std::to_string(i)).c_str(), 0, 0, 11);
  }
}

// A graphics context that records what the base pushes into it: one control per parameter
// notes every value it receives and whether the back buffer (made by PrepDraw) existed yet.
// The window-system operations do nothing.
class TestGraphics : public WindowlessGraphics
{
public:
  struct Push
  {
    int mParamIdx;
    double mValue; // normalized, as the controls receive it
    bool mBeforePrepDraw;
  };

  // *pParamsAtDestruction receives the plug-in's parameter count when this is deleted.
  explicit TestGraphics(IEffectBase* plug, int* pParamsAtDestruction = nullptr)
      : WindowlessGraphics(plug, 1, 1), mParamsAtDestruction(pParamsAtDestruction)
  {
    for (int i = 0; i < plug->NParams(); ++i)
      AttachControl(new Recorder(this, i));
  }
  ~TestGraphics() override
  {
    if (mParamsAtDestruction) *mParamsAtDestruction = GetPlug()->NParams();
  }

  // How many pushes came before PrepDraw; -1 until it runs.
  int PushesBeforePrepDraw() const
  {
    if (!GetDrawBitmap()) return -1;
    int n = 0;
    for (const Push& push : mPushes)
      n += push.mBeforePrepDraw;
    return n;
  }

  std::vector<Push> mPushes;

private:
  class Recorder : public IControl
  {
  public:
    Recorder(TestGraphics* graphics, int paramIdx)
        : IControl(graphics->GetPlug(), IRECT(), paramIdx), mGraphics(graphics)
    {
    }
    bool Draw(IGraphics*) override { return true; }
    void SetValueFromPlug(double value) override
    {
      mGraphics->mPushes.push_back({mParamIdx, value, mGraphics->GetDrawBitmap() == nullptr});
    }

  private:
    TestGraphics* mGraphics;
  };

  int* mParamsAtDestruction;
};

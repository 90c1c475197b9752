#pragma once

// A small plug-in over IEffectBase for the core suites: it answers the adapter's operations
// the way a host adapter would, and records the calls the base makes into it. The core needs
// no GUI, so the editor here is a few-line IEditor, not a graphics context.

#include "core/IEditor.h"
#include "core/IEffectBase.h"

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
  TestEffect(const IEffectDescription& description, EAPI api) : IEffectBase(description, api) {}

  // The protected members the suites look into.
  using IEffectBase::InformEditorOfParamChange;
  using IEffectBase::mCurrentPreset;
  using IEffectBase::mInChannels;
  using IEffectBase::mInputBusLabels;
  using IEffectBase::mInputPointers;
  using IEffectBase::mMutex;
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

// A state chunk of these values, as SerializeParams writes one.
inline ByteChunk ChunkOf(const std::vector<double>& values)
{
  ByteChunk chunk;
  for (double v : values)
    chunk.AppendValue(v);
  return chunk;
}

// Every parameter's plain value, index 0 first.
inline std::vector<double> Values(const IEffectBase& plug)
{
  std::vector<double> values;
  for (int i = 0; i < plug.NParams(); ++i)
    values.push_back(plug.GetParam(i)->GetValue());
  return values;
}

// An editor that records what the base asks of it: every value pushed, whether PrepDraw had
// run by then, and how many parameters the plug-in still had when the editor was deleted.
class FakeEditor : public IEditor
{
public:
  struct Push
  {
    int mParamIdx;
    double mValue;
    bool mNormalized;
    bool mBeforePrepDraw;
  };

  // *pParamsAtDestruction receives the plug-in's parameter count when this is deleted.
  explicit FakeEditor(const IEffectBase* plug, int* pParamsAtDestruction = nullptr)
      : mPlug(plug), mParamsAtDestruction(pParamsAtDestruction)
  {
  }
  ~FakeEditor() override
  {
    if (mParamsAtDestruction) *mParamsAtDestruction = mPlug->NParams();
  }

  void SetParameterFromPlug(int paramIdx, double value, bool normalized) override
  {
    mPushes.push_back({paramIdx, value, normalized, mPrepDraws == 0});
  }
  void PrepDraw() override { ++mPrepDraws; }

  std::vector<Push> mPushes;
  int mPrepDraws = 0;

private:
  const IEffectBase* mPlug;
  int* mParamsAtDestruction;
};

// The rules for what a host hands in, written once for every format.
#include "core/IEffectBase.h"

#include <cmath>

// NaN is turned away before it can reach the parameter. The editor gets the value read back from
// the parameter, not the one handed in, so both show what the parameter kept.
bool IEffectBase::SetParameterFromHost(int paramIdx, double value)
{
  const Mutex::Lock lock(mMutex);
  IParam* param = GetParam(paramIdx);
  if (!param || std::isnan(value)) return false;
  param->SetValue(value);
  InformEditorOfParamChange(paramIdx, param->GetValue(), false);
  OnParamChange(paramIdx);
  return true;
}

bool IEffectBase::IsWholeParamState(const ByteChunk& chunk, EStateRule rule) const
{
  const int needed = NParams() * static_cast<int>(sizeof(double));
  // With three parameters 24 bytes are needed: kStateExact refuses 32, the other rule accepts them
  // and ignores the tail. This check also lets the loop read without testing pos.
  if (rule == kStateExact ? chunk.Size() != needed : chunk.Size() < needed) return false;
  int pos = 0;
  for (int i = 0; i < NParams(); ++i)
  {
    double value = 0.0;
    pos = chunk.ReadValue(&value, pos);
    double lo = 0.0;
    double hi = 0.0;
    GetParam(i)->GetBounds(&lo, &hi);
    if (!std::isfinite(value)) return false;
    if (rule == kStateExact && !(value >= lo && value <= hi)) return false;
  }
  return true;
}

bool IEffectBase::RestoreStateFromHost(ByteChunk* chunk, const char* presetName, EStateRule rule)
{
  const Mutex::Lock lock(mMutex);
  if (!DoesStateChunks() && !IsWholeParamState(*chunk, rule)) return false;
  ByteChunk before;
  // Taken before the preset is restored, since that already changes the parameters and
  // mCurrentPreset; a failed read then puts both back.
  SerializeState(&before);
  const int presetBefore = mCurrentPreset;
  // The preset goes first so that the chunk's values override it.
  if (presetName) RestorePreset(presetName);
  const int read = UnserializeState(chunk, 0);
  const bool restored = rule == kStateExact ? read == chunk->Size() : read > 0;
  if (!restored)
  {
    UnserializeState(&before, 0);
    mCurrentPreset = presetBefore;
  }
  RedrawParamControls();
  return restored;
}

// The rules for what a host hands in, written once for every format.
#include "core/IEffectBase.h"

#include <cmath>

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

bool IEffectBase::IsWholeParamState(const ByteChunk& chunk) const
{
  if (chunk.Size() != NParams() * static_cast<int>(sizeof(double))) return false;
  int pos = 0;
  for (int i = 0; i < NParams(); ++i)
  {
    double value = 0.0;
    pos = chunk.ReadValue(&value, pos);
    double lo = 0.0;
    double hi = 0.0;
    GetParam(i)->GetBounds(&lo, &hi);
    if (!(value >= lo && value <= hi)) return false;
  }
  return true;
}

bool IEffectBase::RestoreStateFromHost(ByteChunk* chunk, const char* presetName)
{
  const Mutex::Lock lock(mMutex);
  if (!DoesStateChunks() && !IsWholeParamState(*chunk)) return false;
  ByteChunk before;
  SerializeState(&before);
  const int presetBefore = mCurrentPreset;
  if (presetName) RestorePreset(presetName);
  const bool restored = UnserializeState(chunk, 0) == chunk->Size();
  if (!restored)
  {
    UnserializeState(&before, 0);
    mCurrentPreset = presetBefore;
  }
  RedrawParamControls();
  return restored;
}

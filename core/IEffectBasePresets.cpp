// IEffectBase: the parameter state as chunks, and the presets.

#include "core/IEffectBase.h"

#include "core/Base64.h"
#include "core/Log.h"
#include "core/TextField.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr std::int32_t kFormatMagic = 0x70666674; // 'pfft'
constexpr std::int32_t kFormatVersion = 0x00010000;
// Marks a parameter MakePresetFromNamedParams was not given.
constexpr double kUnsetParamValue = 9.999e-8;

// Reads one value of a parameter's kind from the variable arguments.
double NextParamValue(const IParam* param, va_list& args)
{
  // A bool passed through variable arguments arrives as an int. For the other kinds the caller
  // must write a double: 1 instead of 1.0 would be read as the wrong type. The list is taken by
  // reference, so each read moves the caller's list on.
  switch (param->Type())
  {
  case IParam::kParamBool:
  case IParam::kParamInt:
  case IParam::kParamEnum:
    return va_arg(args, int);
  default:
    return va_arg(args, double);
  }
}
} // namespace

// Appends one double per parameter in index order, with no count or names. Three parameters give
// 24 bytes, and reordering parameters changes what stored states mean.
bool IEffectBase::SerializeParams(ByteChunk* pChunk)
{
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = GetParam(i);
    const double value = param->GetValue();
    Trace(__func__, __LINE__, "%d %s %f", i, param->GetNameForHost(), value);
    pChunk->AppendValue(value);
  }
  return true;
}

int IEffectBase::UnserializeParams(ByteChunk* pChunk, int startPos)
{
  Mutex::Lock lock(mMutex);
  int pos = startPos;
  // A failed read makes pos negative and ends the loop, but the parameters already set keep their
  // new values. Callers that need all or nothing save the state first.
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    IParam* param = GetParam(i);
    double value = 0.0;
    pos = pChunk->ReadValue(&value, pos);
    param->SetValue(value);
    Trace(__func__, __LINE__, "%d %s %f", i, param->GetNameForHost(), param->GetValue());
  }
  // Runs once after the whole pass, also when the chunk ran short.
  OnParamReset();
  return pos;
}

bool IEffectBase::CompareState(const unsigned char* data, int startPos)
{
  for (int i = 0; i < NParams(); ++i)
  {
    double stored;
    // startPos counts doubles, not bytes. The copy avoids reading a double from an address that
    // may not be aligned for one.
    std::memcpy(&stored, data + (static_cast<std::ptrdiff_t>(startPos) + i) * sizeof(double),
                sizeof(double));
    const float diff = static_cast<float>(GetParam(i)->GetValue()) - static_cast<float>(stored);
    // Written as a negation so that a NaN difference counts as a mismatch. The tolerance is
    // absolute: 0.5 and 0.500001 match, while near 1000 neighbouring floats lie about 0.00006
    // apart, so only equal floats pass.
    if (!(std::fabs(diff) < 1e-5)) return false;
  }
  return true;
}

void IEffectBase::RedrawParamControls()
{
  if (!mGraphics) return;
  for (int i = 0; i < NParams(); ++i)
    InformEditorOfParamChange(i, GetParam(i)->GetValue(), false);
}

// Reports normalized values to the host, where RedrawParamControls gives the editor plain ones.
void IEffectBase::DirtyParameters()
{
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < NParams(); ++i)
    InformHostOfParamChange(i, GetParam(i)->GetNormalized());
}

// Empties the chunk, so it must be called before any state is appended.
void IEffectBase::InitChunkWithFormatVer(ByteChunk* pChunk)
{
  pChunk->Clear();
  pChunk->AppendValue(kFormatMagic);
  pChunk->AppendValue(kFormatVersion);
}

int IEffectBase::GetFormatVerFromChunk(ByteChunk* pChunk, int* pPosition)
{
  std::int32_t magic = 0;
  // Without the magic the position stays where it was, so the caller reads on from there as a
  // chunk with no header. With it, a position of 0 becomes 8.
  if (*pPosition < 0 || pChunk->ReadValue(&magic, *pPosition) < 0 || magic != kFormatMagic)
    return 0;
  std::int32_t version = 0;
  *pPosition = pChunk->ReadValue(&version, *pPosition + 4);
  return *pPosition < 0 ? 0 : version;
}

IPreset* IEffectBase::FillNextPreset(const char* name)
{
  IPreset* preset = GetNextUninitializedPreset(&mPresets);
  if (!preset) return nullptr;
  // Claims the slot, so the next call moves on to another one. When no slot is left, callers get
  // null and drop their preset.
  preset->mInitialized = true;
  CopyText(preset->mName, name);
  // A preset a bank marked empty may still hold its old bytes; they must not precede the new.
  preset->mChunk.Clear();
  return preset;
}

void IEffectBase::MakeDefaultPreset(const char* name, int nPresets)
{
  for (int i = 0; i < nPresets; ++i)
  {
    IPreset* preset = FillNextPreset(name ? name : "Empty");
    if (!preset) return;
    // Stores the parameters' values at this moment, so the defaults must be set before this runs.
    SerializeState(&preset->mChunk);
  }
}

void IEffectBase::MakePreset(const char* name, ...)
{
  IPreset* preset = FillNextPreset(name);
  if (!preset) return;
  va_list args;
  va_start(args, name);
  // Expects exactly one argument per parameter, in index order; nothing here can detect a missing
  // one.
  for (int i = 0; i < NParams(); ++i)
    preset->mChunk.AppendValue(NextParamValue(GetParam(i), args));
  va_end(args);
}

void IEffectBase::MakePresetFromNamedParams(const char* name, int nParamsNamed, ...)
{
  IPreset* preset = FillNextPreset(name);
  if (!preset) return;
  std::vector<double> values(static_cast<std::size_t>(NParams()), kUnsetParamValue);
  va_list args;
  va_start(args, nParamsNamed);
  for (int n = 0; n < nParamsNamed; ++n)
  {
    const int idx = va_arg(args, int);
    // The type of the value that follows an unknown index cannot be known: stop reading.
    const IParam* param = GetParam(idx);
    if (!param) break;
    values[static_cast<std::size_t>(idx)] = NextParamValue(param, args);
  }
  va_end(args);
  for (int i = 0; i < NParams(); ++i)
  {
    double& value = values[static_cast<std::size_t>(i)];
    // A parameter that was not named takes its current value, so the stored chunk is always
    // complete.
    if (value == kUnsetParamValue) value = GetParam(i)->GetValue();
    preset->mChunk.AppendValue(value);
  }
}

void IEffectBase::MakePresetFromChunk(const char* name, ByteChunk* pChunk)
{
  if (IPreset* preset = FillNextPreset(name)) preset->mChunk.AppendChunk(pChunk);
}

void IEffectBase::MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk)
{
  IPreset* preset = FillNextPreset(name);
  if (!preset) return;
  // sizeOfChunk is the number of decoded bytes, not the length of the text. The buffer has to have
  // that size before decoding writes into it.
  preset->mChunk.Resize(sizeOfChunk);
  DecodeBase64(blob, preset->mChunk.Data(), preset->mChunk.Size());
}

void IEffectBase::EnsureDefaultPreset()
{
  // NPresets() is only an upper limit: presets already initialized are kept, and filling stops
  // when no free slot remains.
  MakeDefaultPreset("Empty", NPresets());
}

void IEffectBase::PruneUninitializedPresets()
{
  // Runs backwards because a deletion shifts the later presets down by one.
  for (int i = NPresets() - 1; i >= 0; --i)
  {
    if (!mPresets.Get(i)->mInitialized) mPresets.Delete(i, true);
  }
}

bool IEffectBase::RestorePreset(int idx)
{
  IPreset* preset = mPresets.Get(idx);
  if (!preset) return false;
  if (preset->mInitialized)
  {
    // On failure mCurrentPreset still names the old preset, though some parameters may already
    // have changed.
    if (UnserializeState(&preset->mChunk, 0) <= 0) return false;
  }
  else
  {
    // Choosing an unused slot changes no parameter: the slot becomes a user preset holding the
    // current state.
    preset->mInitialized = true;
    MakeDefaultUserPresetName(&mPresets, preset->mName);
    preset->mChunk.Clear();
    if (!SerializeState(&preset->mChunk)) return false;
  }
  mCurrentPreset = idx;
  PresetsChangedByHost();
  RedrawParamControls();
  return true;
}

bool IEffectBase::RestorePreset(const char* name)
{
  if (!name || !*name) return false;
  for (int i = 0; i < NPresets(); ++i)
  {
    // With duplicate names the lowest index wins.
    if (std::strcmp(mPresets.Get(i)->mName, name) == 0) return RestorePreset(i);
  }
  return false;
}

const char* IEffectBase::GetPresetName(int idx)
{
  const IPreset* preset = mPresets.Get(idx);
  // The pointer leads into the preset itself, so it shows later renames and must not outlive the
  // preset.
  return preset ? preset->mName : "";
}

void IEffectBase::ModifyCurrentPreset(const char* name)
{
  IPreset* preset = mPresets.Get(mCurrentPreset);
  if (!preset) return;
  // SerializeState appends, so old bytes left here would come first and be the ones restored.
  preset->mChunk.Clear();
  SerializeState(&preset->mChunk);
  if (name && *name) CopyText(preset->mName, name);
  Trace(__func__, __LINE__, "%d %s", mCurrentPreset, preset->mName);
}

bool IEffectBase::SerializePresets(ByteChunk* pChunk)
{
  for (int i = 0; i < NPresets(); ++i)
  {
    IPreset* preset = mPresets.Get(i);
    Trace(__func__, __LINE__, "%d %s", i, preset->mName);
    pChunk->AppendString(preset->mName);
    pChunk->AppendValue(preset->mInitialized);
    // No length precedes the state, so UnserializePresets finds the next name only if
    // UnserializeState consumes exactly what was written.
    if (preset->mInitialized) pChunk->AppendChunk(&preset->mChunk);
  }
  return true;
}

int IEffectBase::UnserializePresets(ByteChunk* pChunk, int startPos)
{
  int pos = startPos;
  for (int i = 0; i < NPresets() && pos >= 0; ++i)
  {
    IPreset* preset = mPresets.Get(i);
    // A fresh name per entry: one that is empty or cannot be read stays empty rather than
    // taking the previous entry's.
    StrBuf name;
    pos = pChunk->ReadString(&name, pos);
    CopyText(preset->mName, name.Get());
    pos = pChunk->ReadValue(&preset->mInitialized, pos);
    Trace(__func__, __LINE__, "%d %s", i, preset->mName);
    if (preset->mInitialized)
    {
      // Each state passes through the live parameters and is serialized back into its preset,
      // which overwrites the current sound along the way.
      pos = UnserializeState(pChunk, pos);
      if (pos > 0)
      {
        preset->mChunk.Clear();
        SerializeState(&preset->mChunk);
      }
    }
  }
  // Brings the live parameters back to the selected preset after the loop has used them for
  // loading. It runs after a short read too, and the returned pos still reports that failure.
  RestorePreset(mCurrentPreset);
  return pos;
}

// The property tables: what GetProperty answers and SetProperty accepts, row by row.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "au/AUFormats.h"
#include "au/CFAUPreset.h"
#include "au/CFStrings.h"
#include "au/IEffectAU.h"
#include "core/Log.h"

namespace
{
template <typename T> void Store(void* data, const T& value)
{
  *static_cast<T*>(data) = value;
}
template <typename T> T Load(const void* data)
{
  return *static_cast<const T*>(data);
}

CFStringRef MakeCFString(const char* text)
{
  return CFStringCreateWithCString(nullptr, text ? text : "", kCFStringEncodingUTF8);
}

// Copies text into a field of `size` bytes, cut to fit and NUL-terminated.
void CopyBounded(char* field, std::size_t size, const char* text)
{
  const std::size_t n = strnlen(text, size - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// Writes the size (and the writable flag) of a property that every scope and element answers.
void Describe(UInt32* dataSize, Boolean* writable, UInt32 size, bool isWritable)
{
  *dataSize = size;
  if (isWritable)
  {
    *writable = true;
  }
}

// The bytes a set of the property reads; none for the IDs that are not settable. HostCallbacks
// takes any leading part of its record, as an older host passes a shorter one.
std::optional<std::size_t> SetRecordSize(AudioUnitPropertyID propertyID)
{
  switch (propertyID)
  {
  case kAudioUnitProperty_ClassInfo:
    return sizeof(CFPropertyListRef);
  case kAudioUnitProperty_MakeConnection:
    return sizeof(AudioUnitConnection);
  case kAudioUnitProperty_SampleRate:
    return sizeof(Float64);
  case kAudioUnitProperty_StreamFormat:
    return sizeof(AudioStreamBasicDescription);
  case kAudioUnitProperty_MaximumFramesPerSlice:
  case kAudioUnitProperty_BypassEffect:
  case kAudioUnitProperty_OfflineRender:
    return sizeof(UInt32);
  case kAudioUnitProperty_SetRenderCallback:
    return sizeof(AURenderCallbackStruct);
  case kAudioUnitProperty_HostCallbacks:
    return 0;
  case kAudioUnitProperty_CurrentPreset:
  case kAudioUnitProperty_PresentPreset:
    return sizeof(AUPreset);
  case kAudioUnitProperty_AUHostIdentifier:
    return sizeof(AUHostIdentifier);
  default:
    return std::nullopt;
  }
}
} // namespace

OSStatus IEffectAU::GetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32* dataSize, Boolean* writable,
                                void* data)
{
  Trace(__func__, __LINE__, "%s(%d:%s):(%d:%s):%d", data ? "" : "info:", propertyID,
        AUPropertyStr(propertyID), scope, AUScopeStr(scope), element);
  const bool global = scope == kAudioUnitScope_Global;
  switch (propertyID)
  {
  case kAudioUnitProperty_ClassInfo:
    Describe(dataSize, writable, sizeof(CFPropertyListRef), true);
    return data ? GetState(static_cast<CFPropertyListRef*>(data)) : OSStatus{noErr};

  case kAudioUnitProperty_MakeConnection:
    if (!global && scope != kAudioUnitScope_Input)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(AudioUnitConnection), true);
    return noErr;

  case kAudioUnitProperty_SampleRate:
    Describe(dataSize, writable, sizeof(Float64), true);
    if (data)
    {
      Store<Float64>(data, GetSampleRate());
    }
    return noErr;

  case kAudioUnitProperty_ParameterList:
  {
    const int n = global ? NParams() : 0;
    Describe(dataSize, writable, static_cast<UInt32>(n) * sizeof(AudioUnitParameterID), false);
    if (data)
    {
      auto* ids = static_cast<AudioUnitParameterID*>(data);
      for (int i = 0; i < n; ++i)
      {
        ids[i] = static_cast<AudioUnitParameterID>(i);
      }
    }
    return noErr;
  }

  case kAudioUnitProperty_ParameterInfo:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    if (element >= static_cast<UInt32>(NParams()))
    {
      return kAudioUnitErr_InvalidElement;
    }
    Describe(dataSize, writable, sizeof(AudioUnitParameterInfo), false);
    if (data)
    {
      GetParameterInfo(static_cast<int>(element), static_cast<AudioUnitParameterInfo*>(data));
    }
    return noErr;

  case kAudioUnitProperty_FastDispatch:
  {
    void* fn = nullptr;
    switch (element)
    {
    case kAudioUnitGetParameterSelect:
      fn = reinterpret_cast<void*>(&GetParamProc);
      break;
    case kAudioUnitSetParameterSelect:
      fn = reinterpret_cast<void*>(&SetParamProc);
      break;
    case kAudioUnitRenderSelect:
      fn = reinterpret_cast<void*>(&RenderProc);
      break;
    default:
      return kAudioUnitErr_InvalidElement;
    }
    Trace(__func__, __LINE__, "%s:(%d:%s)", data ? "" : "Info", element, AUSelectStr(element));
    Describe(dataSize, writable, sizeof(void*), false);
    if (data)
    {
      Store<void*>(data, fn);
    }
    return noErr;
  }

  case kAudioUnitProperty_StreamFormat:
  {
    const BusChannels* bus = GetBus(scope, element);
    if (!bus)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(AudioStreamBasicDescription), true);
    if (data)
    {
      const int channels =
          bus->mHostChannelCount >= 0 ? bus->mHostChannelCount : bus->mPlugChannelCount;
      MakeDefaultASBD(static_cast<AudioStreamBasicDescription*>(data), GetSampleRate(), channels,
                      false);
    }
    return noErr;
  }

  case kAudioUnitProperty_ElementCount:
    Describe(dataSize, writable, sizeof(UInt32), false);
    if (data)
    {
      UInt32 count = 0;
      switch (scope)
      {
      case kAudioUnitScope_Global:
        count = 1;
        break;
      case kAudioUnitScope_Input:
        count = static_cast<UInt32>(mInputBuses.GetSize());
        break;
      case kAudioUnitScope_Output:
        count = static_cast<UInt32>(mOutputBuses.GetSize());
        break;
      default:
        break;
      }
      Store<UInt32>(data, count);
    }
    return noErr;

  case kAudioUnitProperty_Latency:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(Float64), false);
    if (data)
    {
      Store<Float64>(data, GetLatency() / GetSampleRate());
    }
    return noErr;

  case kAudioUnitProperty_SupportedNumChannels:
  {
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    const int n = NChannelIO();
    Describe(dataSize, writable, static_cast<UInt32>(n) * sizeof(AUChannelInfo), false);
    if (data)
    {
      auto* info = static_cast<AUChannelInfo*>(data);
      for (int i = 0; i < n; ++i)
      {
        const ChannelIOConfig* io = GetChannelIO(i);
        info[i].inChannels = static_cast<SInt16>(io->mInputs);
        info[i].outChannels = static_cast<SInt16>(io->mOutputs);
        Trace(__func__, __LINE__, "IO:%d:%d", io->mInputs, io->mOutputs);
      }
    }
    return noErr;
  }

  case kAudioUnitProperty_MaximumFramesPerSlice:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(UInt32), true);
    if (data)
    {
      Store<UInt32>(data, static_cast<UInt32>(GetBlockSize()));
    }
    return noErr;

  case kAudioUnitProperty_ParameterValueStrings:
  {
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    if (element >= static_cast<UInt32>(NParams()))
    {
      return kAudioUnitErr_InvalidElement;
    }
    const IParam* param = GetParam(static_cast<int>(element));
    const int n = param->GetNDisplayTexts();
    if (n == 0)
    {
      *dataSize = 0;
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(CFArrayRef), false);
    if (data)
    {
      CFMutableArrayRef texts = CFArrayCreateMutable(nullptr, n, &kCFTypeArrayCallBacks);
      for (int i = 0; i < n; ++i)
      {
        CFStringRef text = MakeCFString(param->GetDisplayText(i));
        CFArrayAppendValue(texts, text);
        CFRelease(text);
      }
      Store<CFArrayRef>(data, texts);
    }
    return noErr;
  }

  case kAudioUnitProperty_GetUIComponentList:
    if (!GetEditor())
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(ComponentDescription), false);
    if (data)
    {
      Store<ComponentDescription>(data,
                                  ComponentDescription{kAudioUnitCarbonViewComponentType,
                                                       static_cast<OSType>(GetUniqueID()),
                                                       static_cast<OSType>(GetMfrID()), 0, 0});
    }
    return noErr;

  case kAudioUnitProperty_AudioChannelLayout:
    return kAudioUnitErr_InvalidPropertyValue;

  case kAudioUnitProperty_TailTime:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(Float64), GetTailSize() > 0);
    if (data)
    {
      Store<Float64>(data, GetTailSize() / GetSampleRate());
    }
    return noErr;

  case kAudioUnitProperty_BypassEffect:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(UInt32), true);
    if (data)
    {
      Store<UInt32>(data, IsBypassed() ? 1 : 0);
    }
    return noErr;

  case kAudioUnitProperty_LastRenderError:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(OSStatus), false);
    if (data)
    {
      Store<OSStatus>(data, noErr);
    }
    return noErr;

  case kAudioUnitProperty_SetRenderCallback:
    if ((!global && scope != kAudioUnitScope_Input) ||
        element >= static_cast<UInt32>(mInputBuses.GetSize()))
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(AURenderCallbackStruct), true);
    return noErr;

  case kAudioUnitProperty_FactoryPresets:
    Describe(dataSize, writable, sizeof(CFArrayRef), false);
    return data ? GetFactoryPresets(static_cast<CFArrayRef*>(data)) : OSStatus{noErr};

  case kAudioUnitProperty_HostCallbacks:
    if (!global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(HostCallbackInfo), true);
    return noErr;

  case kAudioUnitProperty_CurrentPreset:
  case kAudioUnitProperty_PresentPreset:
    Describe(dataSize, writable, sizeof(AUPreset), true);
    if (data)
    {
      const int current = GetCurrentPresetIdx();
      Store<AUPreset>(data, AUPreset{current, MakeCFString(GetPresetName(current))});
    }
    return noErr;

  case kAudioUnitProperty_ElementName:
    return GetElementName(scope, element, dataSize, writable, data);

  case kAudioUnitProperty_CocoaUI:
    if (!GetEditor())
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(AudioUnitCocoaViewInfo), false);
    return data ? GetCocoaViewInfo(static_cast<AudioUnitCocoaViewInfo*>(data)) : OSStatus{noErr};

  case kAudioUnitProperty_SupportedChannelLayoutTags:
    return GetSupportedChannelLayoutTags(scope, element, dataSize, writable, data);

  case kAudioUnitProperty_ParameterStringFromValue:
    Describe(dataSize, writable, sizeof(AudioUnitParameterStringFromValue), false);
    return data && global
               ? GetParameterStringFromValue(static_cast<AudioUnitParameterStringFromValue*>(data))
               : OSStatus{noErr};

  case kAudioUnitProperty_ParameterIDName:
    Describe(dataSize, writable, sizeof(AudioUnitParameterNameInfo), false);
    return data && global ? GetParameterIDName(static_cast<AudioUnitParameterNameInfo*>(data))
                          : OSStatus{noErr};

  case kAudioUnitProperty_ParameterClumpName:
    Describe(dataSize, writable, sizeof(AudioUnitParameterNameInfo), false);
    return data && global ? GetParameterClumpName(static_cast<AudioUnitParameterNameInfo*>(data))
                          : OSStatus{noErr};

  case kAudioUnitProperty_ParameterValueFromString:
    Describe(dataSize, writable, sizeof(AudioUnitParameterValueFromString), false);
    return data && global
               ? GetParameterValueFromString(static_cast<AudioUnitParameterValueFromString*>(data))
               : OSStatus{noErr};

  case kMusicDeviceProperty_InstrumentCount:
    if (!global || !IsInstrument())
    {
      return kAudioUnitErr_InvalidProperty;
    }
    Describe(dataSize, writable, sizeof(UInt32), false);
    if (data)
    {
      Store<UInt32>(data, 1);
    }
    return noErr;

  default:
    return kAudioUnitErr_InvalidProperty;
  }
}

OSStatus IEffectAU::SetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32 dataSize, const void* data)
{
  Trace(__func__, __LINE__, "(%d:%s):(%d:%s):%d", propertyID, AUPropertyStr(propertyID), scope,
        AUScopeStr(scope), element);
  InformListeners(propertyID, scope);
  // A record the host did not give in full is refused before any of it is read.
  if (const auto recordSize = SetRecordSize(propertyID);
      recordSize && (!data || dataSize < *recordSize))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  switch (propertyID)
  {
  case kAudioUnitProperty_ClassInfo:
    return SetState(Load<CFPropertyListRef>(data));
  case kAudioUnitProperty_MakeConnection:
    return MakeConnection(scope, Load<AudioUnitConnection>(data));
  case kAudioUnitProperty_SampleRate:
    SetSampleRate(Load<Float64>(data));
    Reset();
    return noErr;
  case kAudioUnitProperty_StreamFormat:
    return SetStreamFormat(scope, element, Load<AudioStreamBasicDescription>(data));
  case kAudioUnitProperty_MaximumFramesPerSlice:
  {
    const UInt32 frames = Load<UInt32>(data);
    if (frames == 0 || frames > static_cast<UInt32>(kMaxFramesPerSlice))
    {
      return kAudioUnitErr_InvalidPropertyValue;
    }
    SetBlockSize(static_cast<int>(frames));
    Reset();
    return noErr;
  }
  case kAudioUnitProperty_BypassEffect:
    SetBypass(Load<UInt32>(data) != 0);
    return noErr;
  case kAudioUnitProperty_SetRenderCallback:
    return SetInputRenderCallback(scope, element, Load<AURenderCallbackStruct>(data));
  case kAudioUnitProperty_HostCallbacks:
    if (scope != kAudioUnitScope_Global)
    {
      return kAudioUnitErr_InvalidProperty;
    }
    // An older host's record is shorter: copy only what it gave, the rest stays null.
    mHostCallbackInfo = HostCallbackInfo{};
    std::memcpy(&mHostCallbackInfo, data,
                std::min<std::size_t>(dataSize, sizeof(HostCallbackInfo)));
    return noErr;
  case kAudioUnitProperty_CurrentPreset:
  case kAudioUnitProperty_PresentPreset:
    RestorePreset(static_cast<int>(Load<AUPreset>(data).presetNumber));
    return noErr;
  case kAudioUnitProperty_OfflineRender:
    mRendersOffline.store(Load<UInt32>(data) != 0, std::memory_order_relaxed);
    return noErr;
  case kAudioUnitProperty_AUHostIdentifier:
    SetHostIdentifier(Load<AUHostIdentifier>(data));
    return noErr;
  default:
    return kAudioUnitErr_InvalidProperty;
  }
}

void IEffectAU::GetParameterInfo(int paramIdx, AudioUnitParameterInfo* info)
{
  const IParam* param = GetParam(paramIdx);
  *info = AudioUnitParameterInfo{};
  info->flags = kAudioUnitParameterFlag_CFNameRelease | kAudioUnitParameterFlag_HasCFNameString |
                kAudioUnitParameterFlag_IsReadable;
  if (param->GetCanAutomate())
  {
    info->flags |= kAudioUnitParameterFlag_IsWritable;
  }
  if (param->GetIsMeta())
  {
    info->flags |= kAudioUnitParameterFlag_IsElementMeta;
  }
  info->cfNameString = MakeCFString(param->GetNameForHost());
  CopyBounded(info->name, sizeof(info->name), param->GetNameForHost());

  switch (param->Type())
  {
  case IParam::kParamInt:
  case IParam::kParamEnum:
    info->unit = kAudioUnitParameterUnit_Indexed;
    break;
  case IParam::kParamBool:
    info->unit = kAudioUnitParameterUnit_Boolean;
    break;
  default:
    if (const char* label = param->GetLabelForHost(); label[0])
    {
      info->unit = kAudioUnitParameterUnit_CustomUnit;
      info->unitName = MakeCFString(label);
    }
    else
    {
      info->unit = kAudioUnitParameterUnit_Generic;
    }
    break;
  }

  double minValue = 0.0, maxValue = 0.0;
  param->GetBounds(&minValue, &maxValue);
  info->minValue = static_cast<AudioUnitParameterValue>(minValue);
  info->maxValue = static_cast<AudioUnitParameterValue>(maxValue);
  info->defaultValue = static_cast<AudioUnitParameterValue>(param->GetValue());

  const char* group = param->GetParamGroupForHost();
  if (group[0])
  {
    int clumpID = 0;
    for (int i = 0; i < mParamGroupNames.GetSize(); ++i)
    {
      if (std::strcmp(mParamGroupNames.Get(i), group) == 0)
      {
        clumpID = i + 1;
      }
    }
    if (clumpID == 0)
    {
      mParamGroupNames.Add(group);
      clumpID = mParamGroupNames.GetSize();
    }
    info->flags |= kAudioUnitParameterFlag_HasClump;
    info->clumpID = static_cast<UInt32>(clumpID);
  }
}

OSStatus IEffectAU::GetFactoryPresets(CFArrayRef* out)
{
  CFMutableArrayRef presets =
      CFArrayCreateMutable(kCFAllocatorDefault, NPresets(), &kCFAUPresetArrayCallBacks);
  if (!presets)
  {
    return coreFoundationUnknownErr;
  }
  for (int i = 0; i < NPresets(); ++i)
  {
    CFStringRef name = MakeCFString(GetPresetName(i));
    if (CFAUPresetRef preset = CFAUPresetCreate(kCFAllocatorDefault, i, name))
    {
      CFArrayAppendValue(presets, preset);
      CFAUPresetRelease(preset);
    }
    CFRelease(name);
  }
  *out = presets;
  return noErr;
}

OSStatus IEffectAU::GetElementName(AudioUnitScope scope, AudioUnitElement element, UInt32* dataSize,
                                   Boolean* writable, void* data)
{
  *dataSize = sizeof(CFStringRef);
  *writable = false;
  if (!data)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  const StrBuf* label = nullptr;
  switch (scope)
  {
  case kAudioUnitScope_Input:
    if (element > 1)
    {
      return kAudioUnitErr_InvalidElement;
    }
    label = mInputBusLabels.Get(static_cast<int>(element));
    break;
  case kAudioUnitScope_Output:
    if (element >= static_cast<UInt32>(mOutputBuses.GetSize()))
    {
      return kAudioUnitErr_InvalidElement;
    }
    label = mOutputBusLabels.Get(static_cast<int>(element));
    break;
  default:
    return kAudioUnitErr_InvalidScope;
  }
  Store<CFStringRef>(data, MakeCFString(label ? label->Get() : ""));
  return noErr;
}

OSStatus IEffectAU::GetCocoaViewInfo(AudioUnitCocoaViewInfo* info)
{
  CFStringRef identifier = MakeCFString(mBundleIdentifier.Get());
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  CFRelease(identifier);
  if (!bundle)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  info->mCocoaAUViewBundleLocation = CFBundleCopyBundleURL(bundle);
  info->mCocoaAUViewClass[0] = MakeCFString(mViewClassName.Get());
  return noErr;
}

OSStatus IEffectAU::GetSupportedChannelLayoutTags(AudioUnitScope scope, AudioUnitElement element,
                                                  UInt32* dataSize, Boolean* writable, void* data)
{
  if (!IsInstrument() || mOutputBuses.GetSize() == 1)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  if (GetChannelLayoutTags(scope, element, static_cast<AudioChannelLayoutTag*>(data)) == 0)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  if (!data)
  {
    Describe(dataSize, writable, sizeof(AudioChannelLayoutTag), true);
  }
  return noErr;
}

OSStatus IEffectAU::GetParameterStringFromValue(AudioUnitParameterStringFromValue* record)
{
  const IParam* param = ParamForID(record->inParamID);
  if (!param)
  {
    return kAudioUnitErr_InvalidParameter;
  }
  // A null value pointer stands for the parameter's current value.
  const double value = record->inValue ? *record->inValue : param->GetValue();
  param->GetDisplayForHost(value, false, mValueText, true);
  record->outString = MakeCFString(mValueText);
  return noErr;
}

OSStatus IEffectAU::GetParameterIDName(AudioUnitParameterNameInfo* record)
{
  const IParam* param = ParamForID(record->inID);
  if (!param)
  {
    return kAudioUnitErr_InvalidParameter;
  }
  char name[MAX_PARAM_NAME_LEN];
  CopyBounded(name, sizeof(name), param->GetNameForHost());
  // Only a length of 0 or more cuts the name; any negative one asks for the whole.
  if (record->inDesiredLength >= 0)
  {
    name[std::min<std::size_t>(static_cast<std::size_t>(record->inDesiredLength),
                               sizeof(name) - 1)] = '\0';
  }
  record->outName = MakeCFString(name);
  return noErr;
}

OSStatus IEffectAU::GetParameterClumpName(AudioUnitParameterNameInfo* record)
{
  if (record->inID < 1 || record->inID > static_cast<UInt32>(mParamGroupNames.GetSize()))
  {
    return kAudioUnitErr_PropertyNotInUse;
  }
  record->outName = MakeCFString(mParamGroupNames.Get(static_cast<int>(record->inID) - 1));
  return noErr;
}

OSStatus IEffectAU::GetParameterValueFromString(AudioUnitParameterValueFromString* record)
{
  const IParam* param = ParamForID(record->inParamID);
  if (!param)
  {
    return kAudioUnitErr_InvalidParameter;
  }
  const std::string text = UTF8FromCFString(record->inString);
  if (param->GetNDisplayTexts() > 0)
  {
    int value = 0;
    if (param->MapDisplayText(text.c_str(), &value))
    {
      record->outValue = static_cast<AudioUnitParameterValue>(value);
    }
  }
  else
  {
    const double value = std::atof(text.c_str());
    record->outValue =
        static_cast<AudioUnitParameterValue>(param->GetNegateDisplay() ? -value : value);
  }
  return noErr;
}

void IEffectAU::SetHostIdentifier(const AUHostIdentifier& identifier)
{
  const std::string name = UTF8FromCFString(identifier.hostName);
  const AUNumVersion& v = identifier.hostVersion;
  const int version =
      (v.majorRev << 16) | ((v.minorAndBugRev & 0xF0) << 4) | (v.minorAndBugRev & 0x0F);
  SetHost(name.c_str(), version);
  OnHostIdentified();
}

void IEffectAU::SetBypass(bool bypassed)
{
  mBypassed.store(bypassed, std::memory_order_relaxed);
  OnActivate(!bypassed);
  Reset();
}

// The class-info state: the dictionary a host keeps in its projects.
#include "au/AUStateDict.h"
#include "au/IEffectAU.h"
#include "au/cf/CFRef.h"

namespace
{
// The preset name read back, terminator included; a longer name is cut.
constexpr std::size_t kStateNameLen = 64;
} // namespace

ComponentResult IEffectAU::GetState(CFPropertyListRef* out)
{
  ComponentDescription desc{};
  const OSErr described = GetComponentInfo(reinterpret_cast<Component>(mComponentInstance), &desc,
                                           nullptr, nullptr, nullptr);
  if (described != noErr)
  {
    return described;
  }
  CFMutableDictionaryRef dict = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  PutIntInDict(dict, "version", GetEffectVersion(false));
  PutIntInDict(dict, "type", static_cast<SInt32>(desc.componentType));
  PutIntInDict(dict, "subtype", static_cast<SInt32>(desc.componentSubType));
  PutIntInDict(dict, "manufacturer", static_cast<SInt32>(desc.componentManufacturer));
  PutStrInDict(dict, "name", GetPresetName(GetCurrentPresetIdx()));

  ByteChunk chunk;
  if (SerializeState(&chunk))
  {
    const tovrix::CFRef<CFDataRef> data(CFDataCreate(nullptr, chunk.Data(), chunk.Size()));
    CFDictionarySetValue(dict, CFSTR("data"), data.get());
  }
  *out = dict;
  return noErr;
}

ComponentResult IEffectAU::SetState(CFPropertyListRef state)
{
  ComponentDescription desc{};
  const OSErr described = GetComponentInfo(reinterpret_cast<Component>(mComponentInstance), &desc,
                                           nullptr, nullptr, nullptr);
  if (described != noErr)
  {
    return described;
  }
  if (!state || CFGetTypeID(state) != CFDictionaryGetTypeID())
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  const auto dict = static_cast<CFDictionaryRef>(state);
  SInt32 version = 0, type = 0, subtype = 0, manufacturer = 0;
  char name[kStateNameLen];
  if (!GetIntFromDict(dict, "version", &version) || !GetIntFromDict(dict, "type", &type) ||
      !GetIntFromDict(dict, "subtype", &subtype) ||
      !GetIntFromDict(dict, "manufacturer", &manufacturer) ||
      !GetStrFromDict(dict, "name", name, sizeof(name)))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  if (static_cast<OSType>(type) != desc.componentType ||
      static_cast<OSType>(subtype) != desc.componentSubType ||
      static_cast<OSType>(manufacturer) != desc.componentManufacturer)
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  // A "data" entry of another type is refused before anything changes.
  const bool hasData = GetTypedValueFromDict(dict, "data", CFDataGetTypeID()) != nullptr;
  CFStringRef dataKey = CFSTR("data");
  if (!hasData && CFDictionaryContainsKey(dict, dataKey))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }

  // The data is read before anything changes, so a dictionary without it changes nothing. The
  // named preset is selected first and the data read over it; data that reads short or holds a
  // value that is no number is refused with both undone, answering the invalid-value code Audio
  // Unit hosts expect. Hosts keep these states in projects and preset files for years, so data
  // longer than this version reads, or values outside today's ranges, are taken as the format
  // always took them: the extra bytes unread, the values clamped.
  ByteChunk chunk;
  if (!GetDataFromDict(dict, "data", &chunk) || !RestoreStateFromHost(&chunk, name, kStateAtLeast))
  {
    return kAudioUnitErr_InvalidPropertyValue;
  }
  return noErr;
}

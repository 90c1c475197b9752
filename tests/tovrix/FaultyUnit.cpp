// The real TOVRIX, loaded from its bundle, behind an entry that gets one documented answer wrong,
// for the tests that show `tovrix validate` failing where it should. Built once per fault, each
// chosen with FAULTY_UNIT_FAULT:
//   1  get-info of LastRenderError reports the property writable
//   2  MaximumFramesPerSlice is raised to 8192 behind the host's back (0 is passed on), so
//      renders above the maximum the host set are accepted
//   3  the get-parameter selector answers for the global scope whatever scope it is given
//   4  a ClassInfo state of another component is accepted as this one's
//   5  a get of property 40 with a data pointer aborts the process
//   6  every open keeps a kilobyte for good (still reachable, so only the heap shows it)
#include <AudioUnit/AudioUnit.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <utility>
#include <vector>

namespace
{

// The real bundle's entry, found once; the module stays loaded as a component's would.
ComponentRoutineProcPtr realEntry()
{
  static const auto entry = reinterpret_cast<ComponentRoutineProcPtr>(
      dlsym(dlopen(FAULTY_UNIT_REAL_EXECUTABLE, RTLD_NOW | RTLD_LOCAL), "TOVRIX_Entry"));
  return entry;
}

template <typename T> T arg(const ComponentParameters* params, int index)
{
  T value;
  std::memcpy(&value, &params->params[index + 1], sizeof(T));
  return value;
}

template <typename T> void setArg(ComponentParameters* params, int index, T value)
{
  params->params[index + 1] = 0;
  std::memcpy(&params->params[index + 1], &value, sizeof(T));
}

ComponentResult faulty(ComponentParameters* params, void* storage)
{
  const auto forward = [&] { return realEntry()(params, storage); };
  const SInt16 what = params->what;
#if FAULTY_UNIT_FAULT == 1
  if (what == kAudioUnitGetPropertyInfoSelect &&
      arg<AudioUnitPropertyID>(params, 0) == kAudioUnitProperty_LastRenderError)
  {
    const ComponentResult r = forward();
    if (auto* writable = arg<Boolean*>(params, 4); r == noErr && writable) *writable = true;
    return r;
  }
#elif FAULTY_UNIT_FAULT == 2
  if (what == kAudioUnitSetPropertySelect &&
      arg<AudioUnitPropertyID>(params, 0) == kAudioUnitProperty_MaximumFramesPerSlice)
  {
    UInt32 frames = 0;
    std::memcpy(&frames, arg<const void*>(params, 3), sizeof(frames));
    if (frames > 0) frames = std::max<UInt32>(frames, 8192);
    setArg<const void*>(params, 3, &frames);
    return forward();
  }
#elif FAULTY_UNIT_FAULT == 3
  if (what == kAudioUnitGetParameterSelect) setArg<UInt32>(params, 1, kAudioUnitScope_Global);
#elif FAULTY_UNIT_FAULT == 4
  if (what == kAudioUnitSetPropertySelect &&
      arg<AudioUnitPropertyID>(params, 0) == kAudioUnitProperty_ClassInfo)
  {
    const auto* state = static_cast<const CFPropertyListRef*>(arg<const void*>(params, 3));
    if (!state || !*state || CFGetTypeID(*state) != CFDictionaryGetTypeID()) return forward();
    const auto dict = static_cast<CFDictionaryRef>(*state);
    CFMutableDictionaryRef own = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const auto n = static_cast<std::size_t>(CFDictionaryGetCount(dict));
    std::vector<const void*> keys(n);
    std::vector<const void*> values(n);
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    for (std::size_t i = 0; i < n; ++i)
      CFDictionarySetValue(own, keys[i], values[i]);
    // The first parameter word is the instance; GetComponentInfo takes it for its component.
    ComponentDescription d{};
    GetComponentInfo(reinterpret_cast<Component>(params->params[0]), &d, nullptr, nullptr, nullptr);
    for (const auto& [key, code] :
         {std::pair{"type", d.componentType}, std::pair{"subtype", d.componentSubType},
          std::pair{"manufacturer", d.componentManufacturer}})
    {
      const auto number = static_cast<SInt32>(code);
      CFStringRef k = CFStringCreateWithCString(kCFAllocatorDefault, key, kCFStringEncodingUTF8);
      CFNumberRef v = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &number);
      if (CFDictionaryContainsKey(own, k)) CFDictionarySetValue(own, k, v);
      CFRelease(k);
      CFRelease(v);
    }
    const CFPropertyListRef replaced = own;
    setArg<const void*>(params, 3, &replaced);
    const ComponentResult r = forward();
    CFRelease(own);
    return r;
  }
#elif FAULTY_UNIT_FAULT == 5
  if (what == kAudioUnitGetPropertySelect && arg<AudioUnitPropertyID>(params, 0) == 40 &&
      arg<void*>(params, 3))
    std::abort();
#elif FAULTY_UNIT_FAULT == 6
  if (what == kComponentOpenSelect)
  {
    static std::vector<std::vector<char>> kept;
    kept.emplace_back(1024, 'x');
  }
#else
#error "FAULTY_UNIT_FAULT names the fault this unit is built with"
#endif
  return forward();
}

} // namespace

extern "C" __attribute__((visibility("default"))) ComponentResult
FaultyUnit_Entry(ComponentParameters* params, void* storage)
{
  return faulty(params, storage);
}

// The AudioComponent calls, on the Component Manager's registry: components are its handles, an
// instance of a factory component is called through its plug-in interface (cm/ComponentCall.h).
#include "cm/ComponentCall.h"
#include "cm/ComponentRegistry.h"

#include <AudioUnit/AudioUnit.h>

namespace
{

cm::ComponentRegistry& registry()
{
  return cm::ComponentRegistry::shared();
}

// A plain cast with no lookup: a stale or foreign handle passes through unchanged, and callers
// that need a real component go through declared().
Component component(AudioComponent handle)
{
  return reinterpret_cast<Component>(handle);
}

// Copies the search fields one by one, the mask included, because the two description types are
// distinct.
ComponentDescription looking(const AudioComponentDescription& desc)
{
  return {desc.componentType, desc.componentSubType, desc.componentManufacturer,
          desc.componentFlags, desc.componentFlagsMask};
}

// The component itself; an instance is not a component here.
std::shared_ptr<cm::ComponentRecord> declared(AudioComponent handle)
{
  return registry().registered(component(handle));
}

} // namespace

extern "C"
{

  AudioComponent AudioComponentFindNext(AudioComponent inComponent,
                                        const AudioComponentDescription* inDesc)
  {
    ComponentDescription wanted{};
    // Without a description, wanted stays unused and the registry is given null instead of an
    // all-zero pattern.
    if (inDesc) wanted = looking(*inDesc);
    return reinterpret_cast<AudioComponent>(
        registry().next(component(inComponent), inDesc ? &wanted : nullptr, true));
  }

  UInt32 AudioComponentCount(const AudioComponentDescription* inDesc)
  {
    UInt32 count = 0;
    // Each find resumes from the component found before, and null both starts and ends the walk:
    // two matches take three finds.
    for (AudioComponent c = AudioComponentFindNext(nullptr, inDesc); c;
         c = AudioComponentFindNext(c, inDesc))
      ++count;
    return count;
  }

  OSStatus AudioComponentCopyName(AudioComponent inComponent, CFStringRef* outName)
  {
    // The output pointer is checked before it is written, then cleared before the lookup, so an
    // invalid component leaves the caller with null instead of an old value.
    if (!outName) return kAudio_ParamError;
    *outName = nullptr;
    const auto record = declared(inComponent);
    if (!record) return invalidComponentID;
    *outName = CFStringCreateWithCString(kCFAllocatorDefault, record->declaration.name.c_str(),
                                         kCFStringEncodingUTF8);
    // A null string here means its creation failed. On success the caller owns the string and has
    // to release it.
    return *outName ? OSStatus{noErr} : OSStatus{kAudio_MemFullError};
  }

  OSStatus AudioComponentGetDescription(AudioComponent inComponent,
                                        AudioComponentDescription* outDesc)
  {
    if (!outDesc) return kAudio_ParamError;
    const auto record = declared(inComponent);
    if (!record) return invalidComponentID;
    // The type codes and flags come from the declaration, but the mask is written as 0, so a
    // search with the returned description compares no flags.
    const ComponentDescription& codes = record->declaration.description;
    *outDesc = {codes.componentType, codes.componentSubType, codes.componentManufacturer,
                codes.componentFlags, 0};
    return noErr;
  }

  OSStatus AudioComponentGetVersion(AudioComponent inComponent, UInt32* outVersion)
  {
    if (!outVersion) return kAudio_ParamError;
    const auto record = declared(inComponent);
    if (!record) return invalidComponentID;
    *outVersion = record->declaration.version;
    return noErr;
  }

  OSStatus AudioComponentInstanceNew(AudioComponent inComponent,
                                     AudioComponentInstance* outInstance)
  {
    return registry().newInstance(component(inComponent), outInstance);
  }

  OSStatus AudioComponentInstanceDispose(AudioComponentInstance inInstance)
  {
    return registry().close(inInstance);
  }

  AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance inInstance)
  {
    // The shared record stays alive through this call even if the registry drops it meanwhile. An
    // instance already being closed answers null, just like an unknown one.
    const auto record = registry().instance(inInstance);
    if (!record || record->closing) return nullptr;
    return reinterpret_cast<AudioComponent>(registry().handleOf(*record->component));
  }

  Boolean AudioComponentInstanceCanDo(AudioComponentInstance inInstance, SInt16 inSelectorID)
  {
    // An instance with a plug-in interface is asked through its Lookup, and negative selectors are
    // refused before that: -1 gives false. Any other instance gets the can-do call itself,
    // negative selectors included, and only an answer of exactly 1 counts as yes, so an error code
    // reads as no.
    if (AudioComponentPlugInInterface* plugin = cm::pluginOf(inInstance))
      return inSelectorID >= 0 && plugin->Lookup(inSelectorID) != nullptr;
    return cm::call(inInstance, kComponentCanDoSelect, inSelectorID) == 1;
  }
}

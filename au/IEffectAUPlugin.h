#pragma once

// Everything a plug-in's bundle exports, from its class and its description:
//
//   IEFFECT_AU_PLUGIN(MyPlug, kMyPlugDescription)
//
// written once, at namespace scope and without a semicolon, in the plug-in's source file. It
// defines MakePlug, which opening an instance calls, and the three entry points the bundle
// exports: MyPlug_Factory, the AudioComponentFactoryFunction the Info.plist's AudioComponents
// entry names (how macOS finds a unit since 10.7, and the only way on Apple silicon);
// MyPlug_Entry, the same unit for the Component Manager; and MyPlug_ViewEntry, the Carbon view
// component. MyPlug is constructed from the IEffectInstanceInfo alone.

#include "au/IEffectAU.h"
#include "core/IEffectDescription.h"

#include <memory>

// The construction record MakePlug hands to the plug-in: the bundle identifier and the Cocoa
// view factory class of its description.
inline IEffectInstanceInfo AUInstanceInfo(const IEffectDescription& description)
{
  IEffectInstanceInfo info;
  info.mBundleIdentifier.Set(description.mAU.mBundleIdentifier);
  info.mViewClassName.Set(description.mAU.mViewClassName);
  return info;
}

// Hosts open instances from several threads; MakePlug's static mutex builds them one at a time.
#define IEFFECT_AU_PLUGIN(ClassName, description)                                                  \
  std::unique_ptr<IEffectAU> MakePlug()                                                            \
  {                                                                                                \
    static Mutex sMutex;                                                                           \
    const Mutex::Lock lock(sMutex);                                                                \
    return std::make_unique<ClassName>(AUInstanceInfo(description));                               \
  }                                                                                                \
  extern "C" __attribute__((visibility("default")))                                                \
  AudioComponentPlugInInterface* ClassName##_Factory(const AudioComponentDescription* desc)        \
  {                                                                                                \
    return IEffectAU::IEffectAUFactory(desc, description);                                         \
  }                                                                                                \
  extern "C" __attribute__((visibility("default")))                                                \
  ComponentResult ClassName##_Entry(ComponentParameters* params, void* storage)                    \
  {                                                                                                \
    return IEffectAU::IEffectAUEntry(params, storage);                                             \
  }                                                                                                \
  extern "C" __attribute__((visibility("default")))                                                \
  ComponentResult ClassName##_ViewEntry(ComponentParameters* params, void* storage)                \
  {                                                                                                \
    return IEffectAU::IEffectAUCarbonViewEntry(params, storage);                                   \
  }

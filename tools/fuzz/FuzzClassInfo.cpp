// A class-info state from arbitrary property-list bytes (XML or binary), set on an opened unit
// as a host restores a project. Whatever the unit answers, it stays playable, and the state it
// then saves restores.

#include "FuzzCheck.h"
#include "FuzzUnit.h"
#include "au/cf/CFRef.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const tovrix::CFRef<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
  const tovrix::CFRef<CFPropertyListRef> restored(CFPropertyListCreateWithData(
      nullptr, bytes.get(), kCFPropertyListImmutable, nullptr, nullptr));
  if (!restored) return 0;

  FuzzUnit unit;
  CFPropertyListRef value = restored.get();
  AudioUnitSetProperty(unit.Unit(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &value,
                       sizeof(value));
  unit.CheckPlayable();

  CFPropertyListRef saved = nullptr;
  UInt32 savedSize = sizeof(saved);
  FuzzCheck(AudioUnitGetProperty(unit.Unit(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global,
                                 0, &saved, &savedSize) == noErr &&
                saved,
            "the state saves");
  const tovrix::CFRef<CFPropertyListRef> owned(saved);
  FuzzCheck(AudioUnitSetProperty(unit.Unit(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global,
                                 0, &saved, sizeof(saved)) == noErr,
            "a saved state restores");
  return 0;
}

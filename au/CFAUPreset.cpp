/*
 * Implements a reference-counted record that a CFArray can hold through the callbacks at the end.
 * The record's count and the references on its name move in step: create takes one of each, retain
 * adds one and release drops one, the name's part being skipped when there is no name. The record
 * is destroyed when its count reaches zero.
 */
#include "au/CFAUPreset.h"

#include <atomic>
#include <new>

struct CFAUPreset
{
  AUPreset auPreset;
  std::atomic<CFIndex> retainCount;
  CFAllocatorRef allocator;
};

CFAUPresetRef CFAUPresetCreate(CFAllocatorRef allocator, SInt32 number, CFStringRef name)
{
  void* memory = CFAllocatorAllocate(allocator, sizeof(CFAUPreset), 0);
  if (!memory)
  {
    return nullptr;
  }
  // Placement new is needed because the atomic member has to be constructed in the raw memory. The
  // allocator is stored so that the last release can free the record with it.
  auto* preset = new (memory)
      CFAUPreset{{number, name ? CFStringCreateCopy(allocator, name) : nullptr}, 1, allocator};
  return preset;
}

CFAUPresetRef CFAUPresetRetain(CFAUPresetRef preset)
{
  if (preset)
  {
    if (preset->auPreset.presetName)
    {
      CFRetain(preset->auPreset.presetName);
    }
    preset->retainCount.fetch_add(1, std::memory_order_relaxed);
  }
  return preset;
}

void CFAUPresetRelease(CFAUPresetRef preset)
{
  if (!preset || preset->retainCount.load(std::memory_order_relaxed) <= 0)
  {
    return;
  }
  if (preset->auPreset.presetName)
  {
    CFRelease(preset->auPreset.presetName);
  }
  // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
  // After one extra retain, two releases see 2 and then 1, and only the second destroys.
  if (preset->retainCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
  {
    preset->auPreset.presetNumber = 0;
    preset->auPreset.presetName = nullptr;
    // Copied out first, since the record's fields are gone once the destructor has run.
    CFAllocatorRef allocator = preset->allocator;
    preset->~CFAUPreset();
    CFAllocatorDeallocate(allocator, preset);
  }
}

namespace
{
CFAUPresetRef AsPreset(const void* value)
{
  return static_cast<CFAUPresetRef>(const_cast<void*>(value));
}

const void* RetainCallBack(CFAllocatorRef, const void* value)
{
  return CFAUPresetRetain(AsPreset(value));
}

void ReleaseCallBack(CFAllocatorRef, const void* value)
{
  CFAUPresetRelease(AsPreset(value));
}

CFStringRef CopyDescriptionCallBack(const void* value)
{
  const AUPreset& preset = AsPreset(value)->auPreset;
  return CFStringCreateWithFormat(nullptr, nullptr,
                                  CFSTR("AUPreset:\npreset number = %d\npreset name = %@"),
                                  static_cast<int>(preset.presetNumber), preset.presetName);
}

Boolean EqualCallBack(const void* value1, const void* value2)
{
  const AUPreset& a = AsPreset(value1)->auPreset;
  const AUPreset& b = AsPreset(value2)->auPreset;
  if (a.presetNumber != b.presetNumber)
  {
    return false;
  }
  // CFStringCompare needs two strings. With a name missing, the pointers match only if both are
  // null.
  if (!a.presetName || !b.presetName)
  {
    return a.presetName == b.presetName;
  }
  return CFStringCompare(a.presetName, b.presetName, 0) == kCFCompareEqualTo;
}
} // namespace

const CFArrayCallBacks kCFAUPresetArrayCallBacks = {0, RetainCallBack, ReleaseCallBack,
                                                    CopyDescriptionCallBack, EqualCallBack};

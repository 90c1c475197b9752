#pragma once

#include <AudioUnit/AudioUnit.h>
#include <CoreFoundation/CoreFoundation.h>

// Reference-counted AUPreset records for the FactoryPresets array. Each record starts with its
// AUPreset, so hosts read the array's elements as AUPreset pointers.
struct CFAUPreset;
typedef CFAUPreset* CFAUPresetRef;

// A record with count 1 and a copy of `name` (null stays null); null if allocation fails.
CFAUPresetRef CFAUPresetCreate(CFAllocatorRef allocator, SInt32 number, CFStringRef name);
// Retains the record's name and counts one more reference; null passes through.
CFAUPresetRef CFAUPresetRetain(CFAUPresetRef preset);
// Releases the name and one reference; the last one frees the record with its allocator.
void CFAUPresetRelease(CFAUPresetRef preset);

// Array callbacks for CFArrays of CFAUPreset records.
extern const CFArrayCallBacks kCFAUPresetArrayCallBacks;

#pragma once

#include "Report.h"
#include "UnitFacts.h"

#include <AudioUnit/AudioUnit.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrix::host::validate
{

// One property query: where it goes and whether the get carries a data pointer.
struct Probe
{
  AudioUnitPropertyID id = 0;
  AudioUnitScope scope = kAudioUnitScope_Global;
  AudioUnitElement element = 0;
  bool withData = false;
};

// The documented answer to a get-info or get: the status, the size written (none: the host's
// value stays as it was), the writable flag, and whether a successful get writes the record.
struct Answer
{
  OSStatus status = kAudioUnitErr_InvalidProperty;
  std::optional<UInt32> size;
  bool writable = false;
  bool writes = false;
};

// The documented behaviour of one property ID towards a host. Properties the adapter does not
// answer share one row.
struct PropertyRule
{
  AudioUnitPropertyID id;
  const char* name;
  Answer (*get)(const UnitFacts&, const Probe&);
  // The size of the record a set passes, and the documented answer to a zero-filled one.
  UInt32 (*setSize)(const UnitFacts&);
  OSStatus (*set)(const UnitFacts&, const Probe&);
  // Fills the fields that a get reads from its record (the parameter-text requests); may be null.
  void (*prepare)(void* record);
  // Checks what a successful get with a data pointer wrote and releases what it handed over;
  // may be null.
  void (*inspect)(Check&, const UnitFacts&, const Probe&, const void* record,
                  const std::string& where);
};

const PropertyRule& propertyRule(AudioUnitPropertyID id);

// The IDs, scopes and elements the sweep covers: IDs 0 to 64 and 1000, scopes global, input,
// output, group and part, elements 0 to 2.
std::vector<AudioUnitPropertyID> sweptPropertyIDs();
std::vector<AudioUnitScope> sweptScopes();
std::vector<AudioUnitElement> sweptElements();

// "ParameterInfo (4) on input element 2"
std::string describe(const Probe& probe);

} // namespace tovrix::host::validate

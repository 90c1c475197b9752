// What the probe component records, shared by the probe bundle and the tests that read it
// through the instance storage.
#pragma once

#include <AudioUnit/AudioUnit.h>

#include "ProbeDescription.h"

struct ProbeCall
{
  SInt16 what = 0;
  UInt8 paramSize = 0;
  long words[8] = {};
  void* storage = nullptr;
};

// The instance storage of an open probe.
struct ProbeState
{
  ComponentInstance self = nullptr;
  ProbeCall open;
  ProbeCall last;
  int calls = 0;
  // The value of its one parameter, kProbeParameter.
  AudioUnitParameterValue value = 0;
};

constexpr AudioUnitParameterID kProbeParameter = 3;
constexpr long kProbeVersion = kProbeDescription.mVersion;
constexpr ComponentResult kProbeOpenFailure = -12345;

// Every close the probe's entries received, since the bundle was loaded.
struct ProbeCloseLog
{
  int closes = 0;
  void* lastStorage = nullptr;
};

using ProbeClosesFn = const ProbeCloseLog* (*)();

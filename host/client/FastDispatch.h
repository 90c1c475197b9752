#pragma once

#include <AudioUnit/AudioUnit.h>

namespace tovrix::host
{

// The functions a unit hands out through its FastDispatch property, with the instance storage
// they take as their first argument, as a host calls them without the component entry.
struct FastDispatch
{
  void* storage = nullptr;
  AudioUnitGetParameterProc getParameter = nullptr;
  AudioUnitSetParameterProc setParameter = nullptr;
  AudioUnitRenderProc render = nullptr;

  // Throws a HostError when the unit withholds one of them.
  static FastDispatch of(AudioUnit unit);
};

} // namespace tovrix::host

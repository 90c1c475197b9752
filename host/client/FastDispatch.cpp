/*
 * Reads a unit's function pointers through one property, a selector at a time, and bundles them
 * with the instance storage. The first refusal or null pointer throws, so a FastDispatch that is
 * returned has its three functions set.
 */
#include "FastDispatch.h"

#include "HostError.h"
#include "Status.h"

#include <CoreServices/CoreServices.h>

#include <string>

namespace tovrix::host
{
namespace
{

template <typename Fn> Fn lookUp(AudioUnit unit, UInt32 selector, const char* what)
{
  Fn fn = nullptr;
  UInt32 size = sizeof(fn);
  // The selector goes in the element argument, which is how this property is told which function
  // is wanted.
  checkStatus(AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                                   selector, reinterpret_cast<void*>(&fn), &size),
              what);
  // RenderClient::render takes a null function to mean that none was looked up, so a null that
  // comes with noErr is refused here.
  if (!fn) throw HostError(std::string("the unit handed out a null function as ") + what);
  return fn;
}

} // namespace

FastDispatch FastDispatch::of(AudioUnit unit)
{
  FastDispatch d;
  d.storage = GetComponentInstanceStorage(unit);
  d.getParameter = lookUp<AudioUnitGetParameterProc>(unit, kAudioUnitGetParameterSelect,
                                                     "its fast get-parameter function");
  d.setParameter = lookUp<AudioUnitSetParameterProc>(unit, kAudioUnitSetParameterSelect,
                                                     "its fast set-parameter function");
  d.render = lookUp<AudioUnitRenderProc>(unit, kAudioUnitRenderSelect, "its fast render function");
  return d;
}

} // namespace tovrix::host

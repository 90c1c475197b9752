#pragma once

// The LV2 adapter. A plug-in derives from IEffectLV2 (through IEffectFormat.h, so that the same
// class builds for each format) and provides MakePlug(); the shared object exports
// lv2_descriptor (LV2Entry.cpp) with one plug-in per channel width (LV2Identity) and the ports
// of LV2PortLayout. The Turtle files that describe them are generated from the same plug-in
// class at build time (LV2Turtle).
//
// What a host sees: instantiate (MakePlug, the width's channels connected, the sample rate, the
// block size of kChunkFrames), connect_port, activate (every parameter's OnParamChange,
// ClearHistory, then OnActivate(true)), run, deactivate (OnActivate(false)), cleanup (the object
// is deleted), and the state interface, which stores the base's state chunk (SerializeState)
// and restores it only when it reads back whole.
//
// The control ports are the host's word on the parameters: run applies the values that
// changed; a save first takes every port's value, so the chunk agrees with the ports at that
// moment; a restore reads the chunk, and the next run applies every port again over it, so that
// the plug-in plays what its ports say whether the host set them before or after the restore
// (the chunk's values stay for the ports that are not connected).
//
// The host's bypass (lv2:enabled, on above 0) fades between the processed and the dry signal
// over kBypassFade seconds whenever it changes. The engine runs on through the fade and the
// bypass (unheard), so that it comes back in its steady state; once the fade to bypass has
// ended the output is the input as it came. The first run after activate takes the port's
// state at once.
//
// Threads: LV2 calls instantiate, activate, deactivate, cleanup and restore on one thread, never
// during run; save may run during run. run() applies the control ports to the parameters, then
// processes through the base's float path in chunks of kChunkFrames. It never waits and
// allocates nothing: parameter changes are applied only when mMutex is free at once (otherwise
// in the next run), since a concurrent save holds it.

#include "lv2/IEffectLV2Base.h"
#include "lv2/LV2PortLayout.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <memory>
#include <vector>

class IEffectLV2;

// The plug-in's factory, one per shared object: instantiate and the Turtle generator call it.
std::unique_ptr<IEffectLV2> MakePlug();

class IEffectLV2 : public IEffectLV2Base
{
public:
  // The block size, whatever the host's: a run of any length is processed in chunks of it, so
  // an instance's buffers (the base's double-precision scratch and the stand-ins for unconnected
  // ports, 40 bytes a frame in stereo) do not grow with the host's block length.
  static constexpr int kChunkFrames = 512;
  // The length of the host's bypass fade.
  static constexpr double kBypassFade = 0.01;

  // The plug-in's identity, channel configurations and counts from its description; the
  // instance record keeps the signature of the other adapters (LV2 has no view factory).
  IEffectLV2(IEffectInstanceInfo instanceInfo, const IEffectDescription& description);
  IEffectLV2(const IEffectLV2&) = delete;
  IEffectLV2& operator=(const IEffectLV2&) = delete;

  // ---- The host's calls. ----

  // Sets up the plug-in of nChannels channels at sampleRate; features may be null. False for
  // a width or a rate this plug-in does not serve.
  bool Instantiate(int nChannels, double sampleRate, const LV2_Feature* const* features);
  void ConnectPort(uint32_t port, void* data);
  void Activate();
  // Any nFrames, 0 included. An unconnected audio input reads silence, an unconnected output
  // is skipped; an unconnected control port leaves its parameter alone. A NaN control value
  // is ignored; others are limited to the parameter's range as a host's values are.
  void Run(uint32_t nFrames);
  void Deactivate();
  // The state chunk under LV2Identity::StateKeyURI, typed atom:Chunk, once the control ports'
  // values are taken (UNKNOWN without a store function).
  LV2_State_Status SaveState(LV2_State_Store_Function store, LV2_State_Handle handle);
  // Refuses, changing nothing, a missing key (NO_PROPERTY), another type (BAD_TYPE), a state the
  // base's RestoreStateFromHost refuses (UNKNOWN): one the plug-in could not have saved, and
  // a call without a retrieve function (UNKNOWN).
  LV2_State_Status RestoreState(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);
  // Without urid:map there are no URIDs, so no state.
  bool HasState() const { return mStateKey != 0; }
  // How hosts present the controls (the bypass toggle, the steps' labels).
  const ILV2Description& GetLV2Description() const { return mLV2; }

  // ---- The base's gesture and change notices: LV2 has no channel for them from here. ----

  void BeginInformHostOfParamChange(int) override {}
  void InformHostOfParamChange(int, double) override {}
  void EndInformHostOfParamChange(int) override {}

private:
  ILV2Description mLV2;
  // Applies the control ports whose value changed since they were last applied.
  void ApplyControlPorts();
  // Sets every connected port's value to its parameter, under mMutex.
  void TakeControlPorts();
  // Processes the attached buffers, mixing the dry input in as the bypass fade moves from mFade
  // one frame at a time towards target, into the host's outputs from frame offset on.
  void ProcessFading(int nFrames, int target, uint32_t offset);

  LV2PortLayout mLayout{0, 0};
  std::vector<const float*> mAudioIn;
  std::vector<float*> mAudioOut;
  std::vector<const float*> mControlIn;
  // The value of each control port last applied; NaN before the first.
  std::vector<float> mAppliedControl;
  const float* mEnabled = nullptr;
  // The bypass fade's length in frames, and where it stands: 0 is the dry input, mFadeFrames
  // the processed signal; -1 until the first run after activate.
  int mFadeFrames = 1;
  int mFade = -1;
  float* mLatencyOut = nullptr;
  // Stand-ins for unconnected audio ports, one block long.
  std::vector<float> mSilence;
  std::vector<float> mDiscard;
  LV2_URID mStateKey = 0;
  LV2_URID mChunkType = 0;
};

#pragma once

// IEffectBase: the host-independent base of every plug-in object.
//
// The hierarchy is IEffectBase <- host adapter (IEffectAU) <- plug-in (TOVRIX). The base owns
// the parameters, the presets, the channel model and the attached editor (an IEditor, in
// practice the GUI framework's graphics context); it moves audio between the host's buffers
// and the double-precision processing hook, passes audio through when bypassed, and keeps the
// parameter state as chunks and presets. It knows the editor only through IEditor, so the
// core builds and runs without the GUI.
//
// What a plug-in author implements (a subclass of the adapter):
//   - the constructor: Init* every parameter (GetParam), build the editor and hand it over
//     with AttachGraphics, make the presets (MakeDefaultPreset, MakePreset, ...);
//   - OnParamChange, to turn a parameter value into processing settings;
//   - ProcessDoubleReplacing, the processing itself;
//   - optionally Reset, OnActivate and the other hooks marked "plug-in" below.
// What a host adapter implements: the ten operations without a body (marked "adapter"),
// which talk to the host, and usually GetHost, IsRenderingOffline, HostSpecificInit,
// SetLatency and SetBlockSize.
//
// Threads and the lock. The host's main thread constructs the object and drives properties,
// state and presets; the audio thread drives the connection, attach and processing
// operations; the editor's main thread calls SetParameterFromGUI; parameter changes may come
// from any host thread. mMutex is the object's one lock, recursive: SetParameterFromGUI,
// AttachGraphics, SerializeParams, UnserializeParams and DirtyParameters hold it for their
// whole body, and the adapter holds it around every host call but open and close. The
// connection, attach and processing operations take no lock (the audio path must not wait);
// they rely on running on the audio thread only and on SetBlockSize never running during a
// processing call. Values the audio thread reads without the lock (parameter values, the
// sample rate, the bypass flag) are atomic.

#include "core/ByteChunk.h"
#include "core/Channels.h"
#include "core/Hosts.h"
#include "core/IEditor.h"
#include "core/IEffectDescription.h"
#include "core/IEffectStructs.h"
#include "core/IParam.h"
#include "core/IPreset.h"
#include "core/Mutex.h"
#include "core/PtrList.h"
#include "core/StrBuf.h"
#include "core/TypedBuf.h"

#include <atomic>
#include <memory>

class IGraphics;

// Room of the effect, product and manufacturer names, terminator included; longer names are
// cut to fit.
constexpr int MAX_EFFECT_NAME_LEN = 128;

// The plug-in API an object serves; any other value is representable and names no API.
// GetAPIString names the first six only.
enum EAPI : int
{
  kAPIVST2 = 0,
  kAPIVST3 = 1,
  kAPIAU = 2,
  kAPIRTAS = 3,
  kAPIAAX = 4,
  kAPISA = 5,
  kAPILV2 = 6
};

class IEffectBase
{
public:
  // nParams default parameters and nPresets empty presets are created; channelIOStr lists
  // the legal configurations as space-separated "in-out" tokens, for example "1-1 2-2", and
  // fixes the channel model for the object's life (null: no configurations, no channels).
  // flag is stored and given no meaning by the base.
  IEffectBase(int nParams, const char* channelIOStr, int nPresets, const char* effectName,
              const char* productName, const char* mfrName, int version, int uniqueID, int mfrID,
              int latency, bool flag, bool stateAsChunk, bool isInstrument, EAPI api);
  // The same from the plug-in's description, with flag false.
  IEffectBase(const IEffectDescription& description, EAPI api);
  IEffectBase(const IEffectBase&) = delete;
  IEffectBase& operator=(const IEffectBase&) = delete;

  // ---- Virtual operations, in the order of the virtual table. ----

  // Deletes, in order: the editor, the parameters, the presets, the input and output channel
  // records, the configurations, the input and output bus labels.
  virtual ~IEffectBase();

  // Plug-in. The host resets the unit (also after some property changes), on its main
  // thread, under mMutex. The default takes mMutex and releases it: it waits for a change
  // running on another thread, nothing more.
  virtual void Reset();
  // Plug-in. A parameter's value changed (host, editor, state restore, parameter reset);
  // runs with mMutex held, on the thread that made the change. Read the new value with
  // GetParam(paramIdx)->GetValue() and store what the processing needs, as atomics: the
  // processing reads them without the lock. The default takes and releases mMutex.
  virtual void OnParamChange(int paramIdx);
  // Plug-in. Processes nFrames frames: one buffer per input and output channel of the
  // channel model, always valid (an unconnected channel gets its zeroed scratch buffer).
  // Runs on the audio thread, without mMutex when the host renders through fast dispatch:
  // no lock, no allocation. The default copies inputs to outputs and zeroes the outputs
  // without an input.
  virtual void ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames);
  // The same copy in single precision; no path of the base calls it.
  virtual void ProcessSingleReplacing(float** inputs, float** outputs, int nFrames);
  // Plug-in. The editor has opened / closed; main thread.
  virtual void OnGUIOpen() {}
  virtual void OnGUIClose() {}
  virtual void OnIdle() {}
  // Plug-in. The host initialized (true) or uninitialized (false) the unit, or switched
  // bypass; main thread, under mMutex. The default takes and releases mMutex.
  virtual void OnActivate(bool active);
  // Plug-in. An incoming MIDI message; the default passes it on with SendMidiMsg.
  virtual void ProcessMidiMsg(IMidiMsg* pMsg);
  virtual void ProcessSysEx(ISysEx* /*pSysEx*/) {}
  // Writes the name of a MIDI note; the default writes "" and answers false.
  virtual bool MidiNoteName(int noteNumber, char* name);
  // Plug-in, when the state is more than the parameter values. Appends the state to the
  // chunk; main thread. The default is SerializeParams.
  virtual bool SerializeState(ByteChunk* pChunk);
  // Reads back exactly what SerializeState wrote, from startPos; answers the position after
  // it, or -1. Bank loading relies on it consuming exactly that. The default is
  // UnserializeParams.
  virtual int UnserializeState(ByteChunk* pChunk, int startPos);
  // Whether every parameter equals the double at index startPos + i of data within 1e-5
  // (compared in single precision); true without parameters.
  virtual bool CompareState(const unsigned char* data, int startPos);
  // Plug-in. The editor's window was resized.
  virtual void OnWindowResize() {}
  virtual bool HostRequestingAboutBox() { return false; }
  // Plug-in. The adapter identified the host (GetHost answers it now).
  virtual void OnHostIdentified() {}
  virtual void PopupHostContextMenuForParam(int /*paramIdx*/, int /*x*/, int /*y*/) {}
  // Called by a control when the user changes it (editor thread). Under mMutex: sets the
  // parameter from the normalized value, tells the host (InformHostOfParamChange), then
  // runs OnParamChange. paramIdx must be a valid index.
  virtual void SetParameterFromGUI(int paramIdx, double normalizedValue);
  // Adapter. A user gesture on a parameter begins / the value changed / the gesture ends.
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;
  // Adapter. The current preset changed by a file load.
  virtual void InformHostOfProgramChange() = 0;
  virtual bool IsRenderingOffline() { return false; }
  // Adapter. Transport and musical time, for the plug-in's processing.
  virtual int GetSamplePos() = 0;
  virtual double GetTempo() = 0;
  virtual void GetTimeSig(int* pNumerator, int* pDenominator) = 0;
  virtual void GetTime(ITimeInfo* pTimeInfo) = 0;
  // The identified host; an adapter identifies it here when mHost is still kHostUninit.
  virtual EHost GetHost() { return mHost; }
  virtual EAPI GetAPI() { return mAPI; }
  // Adapter. The editor asks for a new size.
  virtual void ResizeGraphics(int width, int height) = 0;
  // Adapter. Host-specific set-up when the instance is opened.
  virtual void HostSpecificInit() {}
  // Hands the editor to the base, which owns it from then on (null does nothing; the one
  // already attached, again, stays; another replaces and deletes it). Under mMutex: pushes
  // every parameter's normalized value into its controls, then PrepDraw. Called from the
  // plug-in's constructor with its IGraphics.
  virtual void AttachGraphics(IEditor* pGraphics);
  // Stores the latency reported to the host; an adapter notifies the host first.
  virtual void SetLatency(int samples);
  // Adapter. MIDI output; answers whether the message was taken.
  virtual bool SendMidiMsg(IMidiMsg* pMsg) = 0;
  virtual bool SendSysEx(ISysEx* /*pSysEx*/) { return false; }
  // Pushes every parameter's plain value into the editor's controls; takes no lock.
  virtual void RedrawParamControls();
  virtual void DirtyPTCompareState() {}
  // Plug-in. The host selected a preset (RestorePreset succeeded).
  virtual void PresetsChangedByHost() {}
  // Sizes every channel's scratch buffer to blockSize zeroed doubles (nothing when the size
  // is unchanged). Main thread, never during a processing call; an adapter resizes its own
  // buffers, then calls this one.
  virtual void SetBlockSize(int blockSize);
  // Plug-in. Forgets what the processing keeps of the audio before (filter states), so that
  // the next block sounds as in a new instance. Called by adapters whose format asks for it
  // (LV2's activate), on the host's main thread under mMutex, never during processing; the
  // Audio Unit's reset keeps the history. The default does nothing.
  virtual void ClearHistory() {}

  // ---- Channel configuration. ----

  // Whether a configuration matches; a negative argument matches any count.
  bool LegalIO(int nIn, int nOut) const;
  bool IsInChannelConnected(int idx) const;
  bool IsOutChannelConnected(int idx) const;
  // Channels first .. first + count - 1, clipped to the channel count (a negative first is
  // taken as 0). Unconnecting a channel points its slot at its scratch buffer; connecting
  // leaves the slot for the next attach.
  void SetInputChannelConnections(int first, int count, bool connected);
  void SetOutputChannelConnections(int first, int count, bool connected);
  void LimitToStereoIO();

  // ---- Attaching the host's buffers (audio thread, no lock, no allocation). ----
  // The connected channels of the range take the array's buffers in order; unconnected
  // channels take none. nFrames never exceeds the block size.

  void AttachInputBuffers(int first, int count, double** ppData, int nFrames);
  // Converts to double into the scratch buffers; with nFrames <= 0 only points the slots at
  // them and takes no buffer.
  void AttachInputBuffers(int first, int count, float** ppData, int nFrames);
  void AttachOutputBuffers(int first, int count, double** ppData);
  // The slots take the scratch buffers; the host's buffers are written back after
  // processing.
  void AttachOutputBuffers(int first, int count, float** ppData);

  // ---- Processing (audio thread, no lock, no allocation). ----
  // The first argument only selects the sample type.

  void ProcessBuffers(double, int nFrames);
  // Then writes every connected output back to the host's float buffer.
  void ProcessBuffers(float, int nFrames);
  void ProcessBuffersAccumulating(float, int nFrames);
  // The default copy, without the processing hook.
  void PassThroughBuffers(double, int nFrames);
  void PassThroughBuffers(float, int nFrames);
  void ZeroScratchBuffers();

  // ---- Timing and host information. ----

  void SetSampleRate(double sampleRate);
  double GetSamplesPerBeat();
  // Records the host recognized from its name, and its packed version.
  void SetHost(const char* hostName, int version);
  int GetHostVersion(bool decimal);
  // out holds MAX_VERSION_STR_LEN bytes.
  void GetHostVersionStr(char* out);
  int GetEffectVersion(bool decimal) const;
  void GetEffectVersionStr(char* out) const;
  const char* GetAPIString();
  const char* GetArchString() const { return "x64"; }

  // ---- Parameters and editor. ----

  // OnParamChange for every parameter in ascending order; takes no lock itself.
  void OnParamReset();

  // ---- What a host hands in (IEffectBaseHostRules.cpp). ----
  // Every adapter passes a host's values and saved states through these two, so that the
  // formats follow one set of rules; an adapter adds only what its format demands.

  // A host sets parameter paramIdx to a plain value. Under mMutex: a NaN is refused and changes
  // nothing; any other value is clamped into the parameter's range, pushed into the editor's
  // controls, and OnParamChange runs. False for a NaN or an index outside the parameters.
  bool SetParameterFromHost(int paramIdx, double value);
  // How far a saved state may stray from one this plug-in writes and still be taken.
  enum EStateRule
  {
    // Only a state this plug-in could have saved: a parameter state holds exactly one value
    // for every parameter, each a number within its parameter's range; a plug-in's own chunk
    // must read back whole.
    kStateExact,
    // A parameter state holds at least one value for every parameter, each finite: the bytes
    // after them are not read and the values are clamped into their ranges; a plug-in's own
    // chunk must read to a positive position. For formats whose hosts hand back states written
    // by other versions of a plug-in.
    kStateAtLeast
  };
  // A host hands back a state it saved. Under mMutex, the state is checked whole before
  // anything changes, then applied whole or not at all, as rule allows. A plug-in's own chunk
  // can only be checked by reading it: when UnserializeState refuses it, the state before is
  // put back. presetName, when given, is the preset the state was saved from:
  // RestorePreset(presetName) runs just before the state is read, and is undone with it. Then
  // the editor's controls show the values. False when refused.
  bool RestoreStateFromHost(ByteChunk* chunk, const char* presetName = nullptr,
                            EStateRule rule = kStateExact);

  // ---- Labels. ----

  void SetInputLabel(int idx, const char* label);
  void SetOutputLabel(int idx, const char* label);
  // Bus 0 (main) or 1 (auxiliary) only.
  void SetInputBusLabel(int idx, const char* label);
  void SetOutputBusLabel(int idx, const char* label);

  // ---- MIDI. ----

  // SendMidiMsg for each message in order; true when every call answered true.
  bool SendMidiMsgs(TypedBuf<IMidiMsg>* pMsgs);

  // ---- State (main thread). ----

  // Appends every parameter's plain value as a double, index 0 first, under mMutex.
  bool SerializeParams(ByteChunk* pChunk);
  // Under mMutex: reads one double per parameter from startPos, clamped into its range (a
  // NaN leaves the value unchanged); where the data runs short, that parameter takes 0
  // clamped and the later ones stay as they were. Then OnParamChange for every parameter.
  // Answers the position after the last value, or -1.
  int UnserializeParams(ByteChunk* pChunk, int startPos);
  // Under mMutex: InformHostOfParamChange for every parameter.
  void DirtyParameters();
  // Clears the chunk and appends the version header: magic 'pfft', version 1.0.0.
  static void InitChunkWithFormatVer(ByteChunk* pChunk);
  // At a version header: answers the version and moves *pPosition past the header (or to -1
  // when it is cut short). Anywhere else: 0, position unchanged.
  static int GetFormatVerFromChunk(ByteChunk* pChunk, int* pPosition);

  // ---- Presets (main thread). ----
  // The making operations fill the first preset that holds no state yet, and do nothing
  // when there is none.

  // nPresets times: the current state, named name ("Empty" for null).
  void MakeDefaultPreset(const char* name, int nPresets);
  // One value per parameter: an int for bool, int and enum parameters, a double otherwise.
  void MakePreset(const char* name, ...);
  // nParamsNamed pairs of an int parameter index and its value (typed as for MakePreset);
  // parameters not named take their current value.
  void MakePresetFromNamedParams(const char* name, int nParamsNamed, ...);
  void MakePresetFromChunk(const char* name, ByteChunk* pChunk);
  // blob is Base64 for exactly sizeOfChunk bytes.
  void MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk);
  void EnsureDefaultPreset();
  void PruneUninitializedPresets();
  // Restores the preset's state; a preset without one captures the current state as
  // "user preset N". Then it becomes current, PresetsChangedByHost, RedrawParamControls.
  bool RestorePreset(int idx);
  // The first preset of exactly that name; false for a null or empty name.
  bool RestorePreset(const char* name);
  const char* GetPresetName(int idx);
  // Rewrites the current preset's state (and name, when one is given).
  void ModifyCurrentPreset(const char* name = nullptr);
  bool SerializePresets(ByteChunk* pChunk);
  int UnserializePresets(ByteChunk* pChunk, int startPos);

  // ---- Program and bank files, preset dumps (main thread). ----
  // The files follow the published fxProgram (.fxp) and fxBank (.fxb) layouts, so other
  // programs read them: big-endian headers and values, the plug-in identified by its unique
  // ID, a byte size that counts the bytes after it (the loaders do not rely on it). A plug-in
  // that keeps its state as a chunk (stateAsChunk) writes the chunk forms, which wrap the
  // version header and the bytes of SerializeState (program) or SerializePresets (bank) in
  // host order; otherwise one normalized value per parameter. The path is opened exactly as
  // given, in binary mode. Every plug-in accepts the parameter forms. No host path calls these.

  // The current preset's name (cut to 27 characters) and the current state. False for an
  // empty name or a file that cannot be written.
  bool SaveProgramAsFXP(StrBuf* fileName);
  // Every preset; in the parameter form each preset's stored values, not the live ones.
  bool SaveBankAsFXB(StrBuf* fileName);
  // Loads into the current preset, which takes the file's name when it has one, restores it
  // and calls InformHostOfProgramChange. A file of another plug-in, a chunk form this plug-in
  // does not keep, a file too short for its header or its values, or a chunk whose state does
  // not read back whole is refused with nothing changed.
  bool LoadProgramFromFXP(StrBuf* fileName);
  // Loads every program into the preset of its index, selects the file's current program
  // (chunk form: restores the current preset) and calls InformHostOfProgramChange. Programs
  // beyond the plug-in's presets are skipped. A file of another plug-in, a chunk form this
  // plug-in does not keep, or a file too short for its header or its chunk is refused with
  // nothing changed; a bank stops with false at the first program that does not fit the
  // plug-in or runs short, and the programs before it stay loaded.
  bool LoadBankFromFXB(StrBuf* fileName);

  // Writes the current values as one MakePresetFromNamedParams line for a constructor;
  // paramEnumNames holds the source name of every parameter's index, in index order.
  void DumpPresetSrcCode(const char* fileName, const char** paramEnumNames);
  // Writes the current preset's chunk as one MakePresetFromBlob line (no file when there is
  // no current preset).
  void DumpPresetBlob(const char* fileName);
  // One MakePresetFromBlob line per preset, under the preset's name.
  void DumpBankBlob(const char* fileName);

  // ---- Read accessors. ----

  // Null outside 0..NParams()-1.
  IParam* GetParam(int idx) const { return mParams.Get(idx); }
  int NParams() const { return mParams.GetSize(); }
  int NInChannels() const { return mInChannels.GetSize(); }
  int NOutChannels() const { return mOutChannels.GetSize(); }
  int NChannelIO() const { return mChannelIOList.GetSize(); }
  const ChannelIOConfig* GetChannelIO(int idx) const { return mChannelIOList.Get(idx); }
  // The attached editor as the graphics context it is; only for code that includes
  // graphics/IGraphics.h (core code and code unaware of the GUI use GetEditor).
  template <class Graphics = IGraphics> Graphics* GetGUI() const
  {
    return static_cast<Graphics*>(mGraphics.get());
  }
  // The attached editor, or null.
  IEditor* GetEditor() const { return mGraphics.get(); }
  const char* GetEffectName() const { return mEffectName; }
  const char* GetProductName() const { return mProductName; }
  const char* GetMfrName() const { return mMfrName; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  bool DoesStateChunks() const { return mStateAsChunk; }
  bool IsInstrument() const { return mIsInstrument; }
  bool IsBypassed() const { return mBypassed.load(std::memory_order_relaxed); }
  int NPresets() const { return mPresets.GetSize(); }
  int GetCurrentPresetIdx() const { return mCurrentPreset; }
  double GetSampleRate() const { return mSampleRate.load(std::memory_order_relaxed); }
  int GetBlockSize() const { return mBlockSize; }
  int GetLatency() const { return mLatency; }
  int GetTailSize() const { return mTailSize; }

protected:
  // Pushes a parameter's value into the attached editor's controls (nothing without one):
  // plain, or normalized when normalized is true. The adapter calls it when the host sets a
  // parameter, with mMutex held; no other path to the editor is needed.
  void InformEditorOfParamChange(int paramIdx, double value, bool normalized);

  PtrList<ChannelIOConfig> mChannelIOList;
  Mutex mMutex;
  char mEffectName[MAX_EFFECT_NAME_LEN];
  char mProductName[MAX_EFFECT_NAME_LEN];
  char mMfrName[MAX_EFFECT_NAME_LEN];
  int mUniqueID;
  int mMfrID;
  int mVersion;
  EAPI mAPI;
  EHost mHost = kHostUninit;
  int mHostVersion = 0;
  bool mStateAsChunk;
  bool mIsInstrument;
  bool mFlag;
  // Written by the adapter's property calls, read by its render without the lock.
  std::atomic<bool> mBypassed{false};
  int mCurrentPreset = 0;
  // Read by the processing hook on the audio thread.
  std::atomic<double> mSampleRate{44100.0};
  int mBlockSize = 0;
  int mLatency;
  int mTailSize = 0;
  // Group names the adapter collects; they point into the parameters.
  PtrList<const char> mParamGroupNames;
  std::unique_ptr<IEditor> mGraphics;
  PtrList<IParam> mParams;
  PtrList<IPreset> mPresets;
  TypedBuf<double*> mInputPointers;
  TypedBuf<double*> mOutputPointers;
  PtrList<InChannel> mInChannels;
  PtrList<OutChannel> mOutChannels;
  PtrList<StrBuf> mInputBusLabels;
  PtrList<StrBuf> mOutputBusLabels;

private:
  void ParseChannelIO(const char* channelIOStr);
  // The destructor's work: deletes the editor and every list's elements, in that order.
  void DeleteOwned();
  // Writes the processed outputs back to the host's float buffers (adding when accumulate).
  void WriteBackOutputs(int nFrames, bool accumulate);
  // The next preset without a state, marked filled, named and with an empty chunk; or null.
  IPreset* FillNextPreset(const char* name);
  // Whether chunk is a parameter state that rule takes.
  bool IsWholeParamState(const ByteChunk& chunk, EStateRule rule) const;
};

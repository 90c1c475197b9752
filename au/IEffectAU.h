#pragma once

// The Audio Unit (version 2, Component Manager) adapter. A plug-in derives from IEffectAU,
// constructs it from its description (core/IEffectDescription.h), and writes its factory and
// its two exported entry points with one line of au/IEffectAUPlugin.h:
//
//   MyPlug::MyPlug(IEffectInstanceInfo info) : IEffectAU(std::move(info), kMyPlugDescription)
//   ...
//   IEFFECT_AU_PLUGIN(MyPlug, kMyPlugDescription)
//
// which defines MakePlug() (construction serialized by a static Mutex, the instance record
// filled with the description's bundle identifier and Cocoa view factory class) and
// MyPlug_Entry and MyPlug_ViewEntry, forwarding to IEffectAUEntry and IEffectAUCarbonViewEntry.
//
// What a host sees: open (MakePlug, host identification, unfilled presets pruned, the object
// stored as the instance's storage), stream formats and connections per bus, Initialize (the
// channel counts set must match a configuration; every parameter's OnParamChange runs, then
// OnActivate(true)), rendering through the render selector or the FastDispatch function, the
// class-info state, close (the object is deleted).
//
// Threads: the host calls the entry from its main thread (properties, state, parameters) and
// its audio thread (render). The entry holds mMutex for every selector but open and close.
// The fast-dispatch RenderProc runs without a lock: everything it reads that the main thread
// changes (render notifications, input connections, host channel counts) comes from a render
// plan that the main thread publishes anew after each change, and the base's input channel
// connections are applied from that plan by the render itself. MaximumFramesPerSlice must not
// change while a render runs (the scratch buffers are resized), as hosts already guarantee.

#include <AudioToolbox/AudioToolbox.h>
#include <AudioUnit/AudioUnit.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "au/SnapshotBox.h"
#include "core/IEffectBase.h"

class IEffectAU;

// The plug-in's factory, one per bundle: the open selector calls it.
std::unique_ptr<IEffectAU> MakePlug();

// One registered property listener.
struct ListenerEntry
{
  AudioUnitPropertyID mPropertyID;
  AudioUnitPropertyListenerProc mListenerFn;
  void* mListenerData;
};

// Instance record of the Carbon view component. A 64-bit host has no Carbon windows, so the
// view is never created and the record holds only its own instance.
struct CarbonViewRecord
{
  ComponentInstance mViewInstance;
};

// Builds and sends an Audio Unit event about parameter `idx` of `instance` (global scope).
void SendAUEvent(AudioUnitEventType eventType, ComponentInstance instance, int idx);

class IEffectAU : public IEffectBase
{
public:
  enum EAUInputType
  {
    NotConnected = 0,
    DirectFastProc = 1,
    DirectNoFastProc = 2,
    RenderCallback = 3
  };

  // One bus as the host sees it, mapped onto a run of the base's channels.
  struct BusChannels
  {
    std::atomic<bool> mIsConnected{false}; // output buses: written by the render
    int mHostChannelCount = -1;
    int mPlugChannelCount = 0;
    int mFirstPlugChannel = 0;
    std::uint64_t mMarkedPlan = 0; // render thread: the plan its base channels were marked under
  };

  // Where an input bus gets its audio.
  struct UpstreamConnection
  {
    void* mUpstreamInstance = nullptr;
    AudioUnit mUpstreamUnit = nullptr;
    int mUpstreamBus = 0;
    AudioUnitRenderProc mFastRenderFn = nullptr;
    AURenderCallbackStruct mRenderCallback{};
    EAUInputType mInputType = NotConnected;
  };

  // A bus with more host channels than this cannot be pulled: the input list lives on the stack.
  static constexpr int kMaxBusBuffers = 128;

  // The base's arguments from nParams to isInstrument (see IEffectBase's constructor), the
  // instance record from MakePlug, and the number of side-chain input channels: with one or
  // more, the inputs form a main and an auxiliary bus. Builds the buses and sizes the
  // scratch buffers for 1024 frames.
  IEffectAU(IEffectInstanceInfo instanceInfo, int nParams, const char* channelIOStr, int nPresets,
            const char* effectName, const char* productName, const char* mfrName, int vendorVersion,
            int uniqueID, int mfrID, int latency, bool flag, bool stateAsChunk, bool isInstrument,
            int nSidechainChannels);
  // The same from the plug-in's description (its host-independent fields and the side-chain
  // channels of its Audio Unit share); flag is false.
  IEffectAU(IEffectInstanceInfo instanceInfo, const IEffectDescription& description);
  ~IEffectAU() override;

  IEffectAU(const IEffectAU&) = delete;
  IEffectAU& operator=(const IEffectAU&) = delete;

  // The component entries. Like the fast-dispatch functions below they let no exception out:
  // one that the C++ inside throws is answered with memFullErr (std::bad_alloc) or
  // kAudio_ParamError (any other), so an open whose construction fails answers an error and
  // leaves no instance. A call on an instance without storage answers badComponentInstance.
  static ComponentResult IEffectAUEntry(ComponentParameters* params, void* storage);
  static ComponentResult IEffectAUCarbonViewEntry(ComponentParameters* params, void* storage);
  // The AudioComponent door (IEffectAU_Factory.cpp): a plug-in interface for a description of
  // the plug-in's own type, subtype and manufacturer, else null. Its methods enter
  // IEffectAUEntry with the selector's arguments, so both doors share one behaviour.
  static AudioComponentPlugInInterface* IEffectAUFactory(const AudioComponentDescription* desc,
                                                         const IEffectDescription& description);

  // What the open and close selectors do, for either door: MakePlug, host identification,
  // unfilled presets pruned, the object stored as the instance's storage; connections cleared
  // and the object deleted (nothing for null).
  static IEffectAU* OpenInstance(ComponentInstance instance);
  static void CloseInstance(IEffectAU* plug);

  // Fast dispatch: the host calls these directly, with the instance storage first; a null
  // storage answers kAudio_ParamError.
  static OSStatus GetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* value);
  static OSStatus SetParamProc(void* plug, AudioUnitParameterID paramID, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value,
                               UInt32 bufferOffset);
  static OSStatus RenderProc(void* plug, AudioUnitRenderActionFlags* actionFlags,
                             const AudioTimeStamp* timeStamp, UInt32 outputBus, UInt32 frames,
                             AudioBufferList* bufferList);

  static const char* AUInputTypeStr(int type);

  void BeginInformHostOfParamChange(int idx) override;
  void InformHostOfParamChange(int idx, double normalizedValue) override;
  void EndInformHostOfParamChange(int idx) override;
  void InformHostOfProgramChange() override;
  bool IsRenderingOffline() override;
  int GetSamplePos() override;
  double GetTempo() override;
  void GetTimeSig(int* numerator, int* denominator) override;
  void GetTime(ITimeInfo* timeInfo) override;
  EHost GetHost() override;
  void ResizeGraphics(int width, int height) override;
  void HostSpecificInit() override;
  void SetLatency(int samples) override;
  bool SendMidiMsg(IMidiMsg* msg) override;
  // The most frames a host may ask one render for; larger requests are refused, which also
  // keeps channels × frames well inside an int.
  static constexpr int kMaxFramesPerSlice = 65536;
  // Sizes the adapter's buffers, then the base's, for a block size limited to
  // 0 .. kMaxFramesPerSlice.
  void SetBlockSize(int blockSize) override;

  // Calls the listeners of `propertyID`, in registration order, with element 0.
  void InformListeners(AudioUnitPropertyID propertyID, AudioUnitScope scope);

protected:
  // Properties (IEffectAU_Properties.cpp).
  OSStatus GetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                       AudioUnitElement element, UInt32* dataSize, Boolean* writable, void* data);
  OSStatus SetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                       AudioUnitElement element, UInt32 dataSize, const void* data);

  // Class-info state (IEffectAU_State.cpp).
  ComponentResult GetState(CFPropertyListRef* out);
  ComponentResult SetState(CFPropertyListRef state);

  // Buses and connections (IEffectAU_Buses.cpp).
  BusChannels* GetBus(AudioUnitScope scope, AudioUnitElement element);
  static int NHostChannelsConnected(const PtrList<BusChannels>& buses, int excludeIdx = -1);
  bool CheckLegalIO();
  bool CheckLegalIO(AudioUnitScope scope, int busIdx, int nChannels);
  void AssessInputConnections();
  void ClearConnections();
  int GetChannelLayoutTags(AudioUnitScope scope, AudioUnitElement element,
                           AudioChannelLayoutTag* tags);
  OSStatus SetStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                           const AudioStreamBasicDescription& desc);
  OSStatus MakeConnection(AudioUnitScope scope, const AudioUnitConnection& connection);
  OSStatus SetInputRenderCallback(AudioUnitScope scope, AudioUnitElement element,
                                  const AURenderCallbackStruct& callback);

private:
  // What a render needs of the state the main thread changes; replaced whole on every change.
  struct RenderPlan
  {
    struct Input
    {
      EAUInputType mType;
      int mFirstPlugChannel;
      int mPlugChannelCount;
      int mHostChannelCount;
      UpstreamConnection mConnection;
    };
    std::uint64_t mGeneration = 0;
    std::vector<AURenderCallbackStruct> mNotifiers;
    std::vector<Input> mInputs;
    std::vector<int> mOutputHostChannels;
  };

  // The parameter an Audio Unit parameter ID names, or null for an ID beyond the list.
  IParam* ParamForID(AudioUnitParameterID paramID);
  ComponentResult Initialize();
  OSStatus ScheduleParameters(const AudioUnitParameterEvent* events, UInt32 nEvents);
  void AddPropertyListener(AudioUnitPropertyID propertyID, AudioUnitPropertyListenerProc fn,
                           void* data);
  // Removes the first entry with this ID and function (and user data, when `matchData`).
  void RemovePropertyListener(AudioUnitPropertyID propertyID, AudioUnitPropertyListenerProc fn,
                              bool matchData, void* data);
  void StartNote(NoteInstanceID* noteID, UInt32 offset, const MusicDeviceNoteParams* noteParams);
  void StopNote(NoteInstanceID noteID, UInt32 offset);
  // The destructor's work: deletes the elements of the adapter's lists.
  void DeleteOwned();
  // IEffectAUEntry without its guard.
  static ComponentResult Entry(ComponentParameters* params, void* storage);
  // What the fast-dispatch parameter functions share: the storage and the scope are checked,
  // then body(*this, parameter) runs under the lock, guarded as every entry point is.
  template <class F>
  static OSStatus ParamProc(const char* entryPoint, void* plug, AudioUnitParameterID paramID,
                            AudioUnitScope scope, F&& body);
  ComponentResult Dispatch(SInt16 selector, ComponentParameters* params);
  void BuildBuses(int nSidechainChannels);
  void PublishRenderPlan();
  void ApplyInputConnections(const RenderPlan& plan);
  OSStatus PullInputs(const RenderPlan& plan, const AudioTimeStamp* timeStamp, UInt32 frames);
  void ConnectOutputBus(int busIdx, int hostChannels, UInt32 nBuffers);
  // Whether connecting `source` to an input would close a cycle: the source is this unit, or
  // this unit feeds it through connections of units of this adapter.
  bool ClosesCycle(AudioUnit source);
  OSStatus Render(const AudioTimeStamp* timeStamp, UInt32 outputBus, UInt32 frames,
                  AudioBufferList* bufferList);

  // Property helpers (IEffectAU_Properties.cpp). One row per property ID answers get-info, get
  // and set; null for an ID the adapter does not answer.
  struct PropertyRow;
  // The rows' rules, gets and sets, grouped by property.
  struct PropertyRules;
  static const PropertyRow* FindPropertyRow(AudioUnitPropertyID propertyID);
  void GetParameterInfo(int paramIdx, AudioUnitParameterInfo* info);
  OSStatus GetFactoryPresets(CFArrayRef* out);
  OSStatus GetElementName(AudioUnitScope scope, AudioUnitElement element, CFStringRef* name);
  OSStatus GetCocoaViewInfo(AudioUnitCocoaViewInfo* info);
  OSStatus GetParameterStringFromValue(AudioUnitParameterStringFromValue* record);
  OSStatus GetParameterIDName(AudioUnitParameterNameInfo* record);
  OSStatus GetParameterClumpName(AudioUnitParameterNameInfo* record);
  OSStatus GetParameterValueFromString(AudioUnitParameterValueFromString* record);
  void SetHostIdentifier(const AUHostIdentifier& identifier);
  void SetBypass(bool bypassed);

protected:
  StrBuf mBundleIdentifier;
  StrBuf mViewClassName;
  char mValueText[MAX_PARAM_DISPLAY_LEN] = {};
  ComponentInstance mComponentInstance = nullptr;
  bool mIsActive = false;
  std::atomic<bool> mRendersOffline{false};
  double mLastRenderSampleTime = -1.0;
  std::atomic<double> mLastTempo{120.0};
  HostCallbackInfo mHostCallbackInfo{};
  TypedBuf<float> mInputScratch;
  TypedBuf<float> mOutputScratch;
  PtrList<AURenderCallbackStruct> mRenderNotifiers;
  PtrList<BusChannels> mInputBuses;
  PtrList<BusChannels> mOutputBuses;
  PtrList<UpstreamConnection> mInConnections;
  PtrList<ListenerEntry> mListeners;

private:
  SnapshotBox<RenderPlan> mRenderPlan;
  std::uint64_t mPlanGeneration = 0;
  std::uint64_t mAppliedPlan = 0; // render thread: the plan the input channels were marked under
  std::atomic<bool> mRendering{false}; // a render of this unit is running
};

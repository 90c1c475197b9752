// The property table: one row per property ID answers get-info, get and set.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "au/AUFormats.h"
#include "au/CFAUPreset.h"
#include "au/IEffectAU.h"
#include "au/cf/CFStrings.h"
#include "core/Log.h"

namespace
{
// Answers the host's get-info, get and set requests for unit properties from one static table of
// rows. GetProperty finds the row, runs its scope rule, reports size and writability, and then
// lets the row's get write the record; a null data pointer stops it before that, which makes the
// request a get-info. SetProperty uses the same row but skips the scope rule, so a set that
// depends on scope has to check it itself. The functions after the table work out the longer
// answers, several of which hand the host Core Foundation objects that it then owns.
constexpr OSStatus kAnswered = noErr;
constexpr OSStatus kInvalidProperty = kAudioUnitErr_InvalidProperty;
constexpr OSStatus kInvalidElement = kAudioUnitErr_InvalidElement;
constexpr OSStatus kInvalidValue = kAudioUnitErr_InvalidPropertyValue;

// Where a get or set goes, and whether a get carries a data pointer.
struct PropertyQuery
{
  AudioUnitScope scope;
  AudioUnitElement element;
  bool withData;
};

bool IsGlobal(const PropertyQuery& q)
{
  return q.scope == kAudioUnitScope_Global;
}

// What get-info and get report besides their answer, once a property's scope rule has passed.
enum class Report
{
  kReadOnly,       // the size; the writable flag stays as the entry set it, false
  kWritable,       // the size, and writable
  kWritableIfTail, // the size, and writable while the plug-in has a tail
  kWritableOnInfo, // the size and writable on get-info; a get leaves both as they were
  kGetOnly,        // the size and read-only, then get-info is refused: only a get answers
};

// How a get's record may be cut when the host gives less room than the record takes: the
// leading bytes that a request's get reads (the host must give them all), and where the record
// holds the objects a get hands out (released when they do not fit whole).
constexpr std::size_t kNoObject = ~std::size_t{0};
struct RecordShape
{
  UInt32 mRequestBytes = 0;
  std::array<std::size_t, 2> mObjects{kNoObject, kNoObject};
};
constexpr RecordShape kObjectFirst{0, {0, kNoObject}};
// A preset's number comes first and its name second, so a host with room for the number alone
// still gets it, and the name is released.
constexpr RecordShape kPresetRecord{0, {offsetof(AUPreset, presetName), kNoObject}};
constexpr RecordShape kParameterInfoRecord{
    0,
    {offsetof(AudioUnitParameterInfo, unitName), offsetof(AudioUnitParameterInfo, cfNameString)}};
constexpr RecordShape kCocoaViewRecord{
    0,
    {offsetof(AudioUnitCocoaViewInfo, mCocoaAUViewBundleLocation),
     offsetof(AudioUnitCocoaViewInfo, mCocoaAUViewClass)}};
// The parameter ID and value pointer before outString are the request, so they have to be there
// before the get can run.
constexpr RecordShape kStringFromValueRecord{
    offsetof(AudioUnitParameterStringFromValue, outString),
    {offsetof(AudioUnitParameterStringFromValue, outString), kNoObject}};
constexpr RecordShape kNameInfoRecord{offsetof(AudioUnitParameterNameInfo, outName),
                                      {offsetof(AudioUnitParameterNameInfo, outName), kNoObject}};
constexpr RecordShape kValueFromStringRecord{offsetof(AudioUnitParameterValueFromString, outValue)};

// A get into `room` bytes, fewer than the record's `size`: the get fills a record of its own,
// whose first `room` bytes are copied out and reported as the size written.
template <typename Get>
OSStatus GetIntoRoom(const RecordShape& shape, UInt32 size, void* data, UInt32 room,
                     UInt32* dataSize, Get get)
{
  *dataSize = room;
  // The get would otherwise read request bytes that the host did not supply.
  if (room < shape.mRequestBytes)
  {
    return kAudio_ParamError;
  }
  // Zero-filled, so an object slot the get leaves unwritten reads as null below and is not
  // released.
  std::vector<unsigned char> record(size);
  std::memcpy(record.data(), data, shape.mRequestBytes);
  if (const OSStatus status = get(record.data()); status != kAnswered)
  {
    return status;
  }
  std::memcpy(data, record.data(), room);
  for (const std::size_t offset : shape.mObjects)
  {
    // An object stays with the host when its whole pointer fits. For an AUPreset on a 64-bit
    // system the name sits at offset 8: with 8 bytes of room, 8 + 8 exceeds 8, so the host gets
    // the number and the name is released here.
    if (offset == kNoObject || offset + sizeof(CFTypeRef) <= room)
    {
      continue;
    }
    CFTypeRef object = nullptr;
    std::memcpy(&object, record.data() + offset, sizeof(object));
    if (object)
    {
      CFRelease(object);
    }
  }
  return kAnswered;
}

template <typename T> OSStatus Store(void* data, const T& value)
{
  *static_cast<T*>(data) = value;
  return kAnswered;
}
// Reads a whole T without a length check; SetProperty has by then refused a record shorter than
// the row's size.
template <typename T> T Load(const void* data)
{
  return *static_cast<const T*>(data);
}

// Copies text into a field of `size` bytes, cut to fit and NUL-terminated.
void CopyBounded(char* field, std::size_t size, const char* text)
{
  // One byte is kept for the terminator, so text of 60 characters in a 52-byte field keeps 51. The
  // size must be at least 1, or size - 1 wraps round to a huge value.
  const std::size_t n = strnlen(text, size - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// ---- scope rules: the refusals that come before the size is reported --------------------------

OSStatus AnyScope(IEffectAU&, const PropertyQuery&, UInt32*)
{
  return kAnswered;
}

OSStatus GlobalScope(IEffectAU&, const PropertyQuery& q, UInt32*)
{
  return IsGlobal(q) ? kAnswered : kInvalidProperty;
}

OSStatus GlobalOrInputScope(IEffectAU&, const PropertyQuery& q, UInt32*)
{
  return IsGlobal(q) || q.scope == kAudioUnitScope_Input ? kAnswered : kInvalidProperty;
}

// A property only a set answers.
OSStatus NoScope(IEffectAU&, const PropertyQuery&, UInt32*)
{
  // OfflineRender and AUHostIdentifier use this rule: get-info and get are refused, and their sets
  // still work because SetProperty runs no scope rule.
  return kInvalidProperty;
}

// The global scope, with the element naming a parameter.
OSStatus GlobalParameter(IEffectAU& plug, const PropertyQuery& q, UInt32* dataSize)
{
  if (GlobalScope(plug, q, dataSize) != kAnswered)
  {
    return kInvalidProperty;
  }
  // Later steps index the parameters by this element without another check, so the bound is kept
  // here.
  return q.element < static_cast<UInt32>(plug.NParams()) ? kAnswered : kInvalidElement;
}

// A plug-in without an editor refuses both view properties, the Carbon component list and the
// Cocoa view.
OSStatus WithEditor(IEffectAU& plug, const PropertyQuery&, UInt32*)
{
  return plug.GetEditor() ? kAnswered : kInvalidProperty;
}

// ---- sizes and gets ---------------------------------------------------------------------------

template <typename T> UInt32 SizeOf(IEffectAU&, const PropertyQuery&)
{
  return sizeof(T);
}

// Only the global scope lists the parameters; the others list none.
int ListedParameters(IEffectAU& plug, const PropertyQuery& q)
{
  // The size and the get both count through here, so the bytes reported match the IDs written.
  return IsGlobal(q) ? plug.NParams() : 0;
}

// The parameter text requests: a get on another scope reports the size and writes nothing.
template <typename Request, OSStatus (IEffectAU::*Answer)(Request*)>
OSStatus GlobalRequest(IEffectAU& plug, const PropertyQuery& q, void* data)
{
  return IsGlobal(q) ? (plug.*Answer)(static_cast<Request*>(data)) : kAnswered;
}
} // namespace

// A row may leave out functions that cannot be reached: mSize can be null where the scope rule
// refuses each query and there is no set, as for AudioChannelLayout. A null mGet or mSet is tested
// for before the call.
struct IEffectAU::PropertyRow
{
  AudioUnitPropertyID mID;
  // Where get-info and get answer. A rule may report a size with its refusal.
  OSStatus (*mScope)(IEffectAU&, const PropertyQuery&, UInt32* dataSize);
  // The bytes get-info and get report and a set reads.
  UInt32 (*mSize)(IEffectAU&, const PropertyQuery&);
  Report mReport;
  // Writes what a get with a data pointer hands out; null where a get writes nothing.
  OSStatus (*mGet)(IEffectAU&, const PropertyQuery&, void* data);
  // Acts on a set whose record is there; null where a set is refused.
  OSStatus (*mSet)(IEffectAU&, const PropertyQuery&, const void* data, UInt32 dataSize);
  // What a get reads of the record and the objects it hands out in it.
  RecordShape mShape{};
  // The set takes any leading part of its record, as an older host passes a shorter one.
  bool mTakesLeadingPart = false;
};

// The rows' own rules, gets and sets, one group per property in the table's order; members of a
// nested class, so that they reach the adapter's state as its own functions do.
struct IEffectAU::PropertyRules
{
  using Q = const PropertyQuery&;

  // ---- ClassInfo ----
  static OSStatus ClassInfoGet(IEffectAU& p, Q, void* data)
  {
    return p.GetState(static_cast<CFPropertyListRef*>(data));
  }
  static OSStatus ClassInfoSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    return p.SetState(Load<CFPropertyListRef>(data));
  }

  // ---- MakeConnection ----
  static OSStatus MakeConnectionSet(IEffectAU& p, Q q, const void* data, UInt32)
  {
    return p.MakeConnection(q.scope, Load<AudioUnitConnection>(data));
  }

  // ---- SampleRate ----
  static OSStatus SampleRateGet(IEffectAU& p, Q, void* data)
  {
    return Store<Float64>(data, p.GetSampleRate());
  }
  static OSStatus SampleRateSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    p.SetSampleRate(Load<Float64>(data));
    p.Reset();
    return kAnswered;
  }

  // ---- ParameterList ----
  static UInt32 ParameterListSize(IEffectAU& p, Q q)
  {
    // Three parameters in global scope need 12 bytes, and another scope needs 0, which is still
    // answered rather than refused.
    return static_cast<UInt32>(ListedParameters(p, q)) * UInt32{sizeof(AudioUnitParameterID)};
  }
  static OSStatus ParameterListGet(IEffectAU& p, Q q, void* data)
  {
    auto* ids = static_cast<AudioUnitParameterID*>(data);
    for (int i = 0; i < ListedParameters(p, q); ++i)
    {
      // A parameter's ID is its index, which is why other properties can take the ID as their
      // element and index with it.
      ids[i] = static_cast<AudioUnitParameterID>(i);
    }
    return kAnswered;
  }

  // ---- ParameterInfo ----
  static OSStatus ParameterInfoGet(IEffectAU& p, Q q, void* data)
  {
    p.GetParameterInfo(static_cast<int>(q.element), static_cast<AudioUnitParameterInfo*>(data));
    return kAnswered;
  }

  // ---- FastDispatch ----
  static OSStatus FastDispatchScope(IEffectAU&, Q q, UInt32*)
  {
    // The element here is a selector, not a bus or a parameter; the three accepted are those whose
    // procedures FastDispatchGet can hand out.
    switch (q.element)
    {
    case kAudioUnitGetParameterSelect:
    case kAudioUnitSetParameterSelect:
    case kAudioUnitRenderSelect:
      Trace("GetProperty", __LINE__, "%s:(%d:%s)", q.withData ? "" : "Info", q.element,
            AUSelectStr(q.element));
      return kAnswered;
    default:
      return kInvalidElement;
    }
  }
  static OSStatus FastDispatchGet(IEffectAU&, Q q, void* data)
  {
    // The scope rule has let through three selectors, so the last branch can stand for render. The
    // render pointer is also what ClosesCycle compares to recognise a unit of this adapter.
    void* fn = q.element == kAudioUnitGetParameterSelect   ? reinterpret_cast<void*>(&GetParamProc)
               : q.element == kAudioUnitSetParameterSelect ? reinterpret_cast<void*>(&SetParamProc)
                                                           : reinterpret_cast<void*>(&RenderProc);
    return Store<void*>(data, fn);
  }

  // ---- StreamFormat ----
  static OSStatus StreamFormatScope(IEffectAU& p, Q q, UInt32*)
  {
    return p.GetBus(q.scope, q.element) ? kAnswered : kInvalidProperty;
  }
  static OSStatus StreamFormatGet(IEffectAU& p, Q q, void* data)
  {
    const BusChannels* bus = p.GetBus(q.scope, q.element);
    // A count below 0 means the host has set no format, and the plug-in's own width is offered. A
    // count of 0, as a refused format leaves it, is reported as 0 channels.
    const int channels =
        bus->mHostChannelCount >= 0 ? bus->mHostChannelCount : bus->mPlugChannelCount;
    MakeDefaultASBD(static_cast<AudioStreamBasicDescription*>(data), p.GetSampleRate(), channels,
                    false);
    return kAnswered;
  }
  static OSStatus StreamFormatSet(IEffectAU& p, Q q, const void* data, UInt32)
  {
    return p.SetStreamFormat(q.scope, q.element, Load<AudioStreamBasicDescription>(data));
  }

  // ---- ElementCount ----
  static OSStatus ElementCountGet(IEffectAU& p, Q q, void* data)
  {
    // A scope that has no elements here answers 0 instead of an error, and global scope has its
    // single element.
    const int count = IsGlobal(q)                         ? 1
                      : q.scope == kAudioUnitScope_Input  ? p.mInputBuses.GetSize()
                      : q.scope == kAudioUnitScope_Output ? p.mOutputBuses.GetSize()
                                                          : 0;
    return Store<UInt32>(data, static_cast<UInt32>(count));
  }

  // ---- Latency ----
  static OSStatus LatencyGet(IEffectAU& p, Q, void* data)
  {
    // Samples become seconds: 480 samples at 48000 Hz are reported as 0.01.
    return Store<Float64>(data, p.GetLatency() / p.GetSampleRate());
  }

  // ---- SupportedNumChannels ----
  static UInt32 SupportedNumChannelsSize(IEffectAU& p, Q)
  {
    return static_cast<UInt32>(p.NChannelIO()) * UInt32{sizeof(AUChannelInfo)};
  }
  static OSStatus SupportedNumChannelsGet(IEffectAU& p, Q, void* data)
  {
    auto* info = static_cast<AUChannelInfo*>(data);
    for (int i = 0; i < p.NChannelIO(); ++i)
    {
      const ChannelIOConfig* io = p.GetChannelIO(i);
      info[i].inChannels = static_cast<SInt16>(io->mInputs);
      info[i].outChannels = static_cast<SInt16>(io->mOutputs);
      Trace("GetProperty", __LINE__, "IO:%d:%d", io->mInputs, io->mOutputs);
    }
    return kAnswered;
  }

  // ---- MaximumFramesPerSlice ----
  static OSStatus MaximumFramesPerSliceGet(IEffectAU& p, Q, void* data)
  {
    return Store<UInt32>(data, static_cast<UInt32>(p.GetBlockSize()));
  }
  static OSStatus MaximumFramesPerSliceSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    const UInt32 frames = Load<UInt32>(data);
    // Refused before anything changes, so the current block size stays in force; 1 and
    // kMaxFramesPerSlice themselves are accepted.
    if (frames == 0 || frames > static_cast<UInt32>(kMaxFramesPerSlice))
    {
      return kInvalidValue;
    }
    p.SetBlockSize(static_cast<int>(frames));
    p.Reset();
    return kAnswered;
  }

  // ---- ParameterValueStrings ----
  static OSStatus ParameterValueStringsScope(IEffectAU& p, Q q, UInt32* dataSize)
  {
    if (const OSStatus status = GlobalParameter(p, q, dataSize); status != kAnswered)
    {
      return status;
    }
    // A parameter without display texts has no list to give, so the refusal also reports a size of
    // 0.
    if (p.GetParam(static_cast<int>(q.element))->GetNDisplayTexts() == 0)
    {
      *dataSize = 0;
      return kInvalidProperty;
    }
    return kAnswered;
  }
  static OSStatus ParameterValueStringsGet(IEffectAU& p, Q q, void* data)
  {
    const IParam* param = p.GetParam(static_cast<int>(q.element));
    const int n = param->GetNDisplayTexts();
    // The array retains what is appended, so each temporary string may be released at the end of
    // its statement. The array itself goes to the host with the reference held here.
    CFMutableArrayRef texts = CFArrayCreateMutable(nullptr, n, &kCFTypeArrayCallBacks);
    for (int i = 0; i < n; ++i)
    {
      CFArrayAppendValue(texts, tovrix::makeCFString(param->GetDisplayText(i)).get());
    }
    return Store<CFArrayRef>(data, texts);
  }

  // ---- GetUIComponentList ----
  static OSStatus UIComponentListGet(IEffectAU& p, Q, void* data)
  {
    // The view component carries the plug-in's own subtype and manufacturer codes, so the host can
    // pair it with the unit; the type is what marks it as a Carbon view.
    return Store<ComponentDescription>(
        data, ComponentDescription{kAudioUnitCarbonViewComponentType,
                                   static_cast<OSType>(p.GetUniqueID()),
                                   static_cast<OSType>(p.GetMfrID()), 0, 0});
  }

  // ---- AudioChannelLayout: refused before a size is reported ----
  static OSStatus AudioChannelLayoutScope(IEffectAU&, Q, UInt32*) { return kInvalidValue; }

  // ---- TailTime ----
  static OSStatus TailTimeGet(IEffectAU& p, Q, void* data)
  {
    return Store<Float64>(data, p.GetTailSize() / p.GetSampleRate());
  }

  // ---- BypassEffect ----
  static OSStatus BypassEffectGet(IEffectAU& p, Q, void* data)
  {
    return Store<UInt32>(data, p.IsBypassed() ? 1 : 0);
  }
  static OSStatus BypassEffectSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    p.SetBypass(Load<UInt32>(data) != 0);
    return kAnswered;
  }

  // ---- LastRenderError ----
  static OSStatus LastRenderErrorGet(IEffectAU&, Q, void* data)
  {
    return Store<OSStatus>(data, noErr);
  }

  // ---- SetRenderCallback ----
  static OSStatus RenderCallbackScope(IEffectAU& p, Q q, UInt32* dataSize)
  {
    // Both failures give the invalid-property code, an element past the last input bus included. A
    // set does not pass through here, so SetInputRenderCallback makes its own checks.
    return GlobalOrInputScope(p, q, dataSize) == kAnswered &&
                   q.element < static_cast<UInt32>(p.mInputBuses.GetSize())
               ? kAnswered
               : kInvalidProperty;
  }
  static OSStatus RenderCallbackSet(IEffectAU& p, Q q, const void* data, UInt32)
  {
    return p.SetInputRenderCallback(q.scope, q.element, Load<AURenderCallbackStruct>(data));
  }

  // ---- FactoryPresets ----
  static OSStatus FactoryPresetsGet(IEffectAU& p, Q, void* data)
  {
    return p.GetFactoryPresets(static_cast<CFArrayRef*>(data));
  }

  // ---- HostCallbacks ----
  static OSStatus HostCallbacksSet(IEffectAU& p, Q q, const void* data, UInt32 dataSize)
  {
    // Checked here because SetProperty does not run the row's scope rule.
    if (!IsGlobal(q))
    {
      return kInvalidProperty;
    }
    // What an older host leaves out of its shorter record stays null.
    p.mHostCallbackInfo = HostCallbackInfo{};
    // Copies what both sides have: a 16-byte record from a 64-bit host fills the user data and the
    // first callback and leaves the later ones null, while a longer record is cut at the size of
    // this struct.
    std::memcpy(&p.mHostCallbackInfo, data,
                std::min<std::size_t>(dataSize, sizeof(HostCallbackInfo)));
    return kAnswered;
  }

  // ---- CurrentPreset and PresentPreset ----
  static OSStatus PresetGet(IEffectAU& p, Q, void* data)
  {
    const int current = p.GetCurrentPresetIdx();
    // The call to release gives up the string without freeing it, so its reference passes to the
    // host inside the record.
    return Store<AUPreset>(
        data, AUPreset{current, tovrix::makeCFString(p.GetPresetName(current)).release()});
  }
  // The preset name is not used, nor whether the restore succeeded.
  static OSStatus PresetSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    p.RestorePreset(static_cast<int>(Load<AUPreset>(data).presetNumber));
    return kAnswered;
  }

  // ---- ElementName ----
  static OSStatus ElementNameGet(IEffectAU& p, Q q, void* data)
  {
    return p.GetElementName(q.scope, q.element, static_cast<CFStringRef*>(data));
  }

  // ---- CocoaUI ----
  static OSStatus CocoaUIGet(IEffectAU& p, Q, void* data)
  {
    return p.GetCocoaViewInfo(static_cast<AudioUnitCocoaViewInfo*>(data));
  }

  // ---- SupportedChannelLayoutTags ----
  static OSStatus ChannelLayoutTagsScope(IEffectAU& p, Q q, UInt32*)
  {
    if (!p.IsInstrument() || p.mOutputBuses.GetSize() == 1)
    {
      return kInvalidProperty;
    }
    // The null pointer asks for the count alone, so nothing is written while the scope is being
    // tested.
    return p.GetChannelLayoutTags(q.scope, q.element, nullptr) == 0 ? kInvalidProperty : kAnswered;
  }
  static OSStatus ChannelLayoutTagsGet(IEffectAU& p, Q q, void* data)
  {
    p.GetChannelLayoutTags(q.scope, q.element, static_cast<AudioChannelLayoutTag*>(data));
    return kAnswered;
  }

  // ---- OfflineRender ----
  static OSStatus OfflineRenderSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    // The flag is atomic so that another thread may read it while the host sets it; relaxed order
    // ties no other data to it.
    p.mRendersOffline.store(Load<UInt32>(data) != 0, std::memory_order_relaxed);
    return kAnswered;
  }

  // ---- AUHostIdentifier ----
  static OSStatus HostIdentifierSet(IEffectAU& p, Q, const void* data, UInt32)
  {
    p.SetHostIdentifier(Load<AUHostIdentifier>(data));
    return kAnswered;
  }

  // ---- InstrumentCount ----
  static OSStatus InstrumentCountScope(IEffectAU& p, Q q, UInt32* dataSize)
  {
    return p.IsInstrument() ? GlobalScope(p, q, dataSize) : kInvalidProperty;
  }
  static OSStatus InstrumentCountGet(IEffectAU&, Q, void* data) { return Store<UInt32>(data, 1); }
};

// Looks a property up by ID in a table built on the first call, which the language guarantees to
// happen once even with several threads calling. The pointer stays valid while the program runs,
// and null means the property is unknown. A new row must have a scope rule, since GetProperty
// calls it without a test.
const IEffectAU::PropertyRow* IEffectAU::FindPropertyRow(AudioUnitPropertyID propertyID)
{
  using R = PropertyRules;
  // {ID, scope rule, size, report, get, set[, record shape[, takes a leading part]]}, in ID order.
  static const PropertyRow kRows[] = {
      {kAudioUnitProperty_ClassInfo, AnyScope, SizeOf<CFPropertyListRef>, Report::kWritable,
       R::ClassInfoGet, R::ClassInfoSet, kObjectFirst},
      {kAudioUnitProperty_MakeConnection, GlobalOrInputScope, SizeOf<AudioUnitConnection>,
       Report::kWritable, nullptr, R::MakeConnectionSet},
      {kAudioUnitProperty_SampleRate, AnyScope, SizeOf<Float64>, Report::kWritable,
       R::SampleRateGet, R::SampleRateSet},
      {kAudioUnitProperty_ParameterList, AnyScope, R::ParameterListSize, Report::kReadOnly,
       R::ParameterListGet, nullptr},
      {kAudioUnitProperty_ParameterInfo, GlobalParameter, SizeOf<AudioUnitParameterInfo>,
       Report::kReadOnly, R::ParameterInfoGet, nullptr, kParameterInfoRecord},
      {kAudioUnitProperty_FastDispatch, R::FastDispatchScope, SizeOf<void*>, Report::kReadOnly,
       R::FastDispatchGet, nullptr},
      {kAudioUnitProperty_StreamFormat, R::StreamFormatScope, SizeOf<AudioStreamBasicDescription>,
       Report::kWritable, R::StreamFormatGet, R::StreamFormatSet},
      {kAudioUnitProperty_ElementCount, AnyScope, SizeOf<UInt32>, Report::kReadOnly,
       R::ElementCountGet, nullptr},
      {kAudioUnitProperty_Latency, GlobalScope, SizeOf<Float64>, Report::kReadOnly, R::LatencyGet,
       nullptr},
      {kAudioUnitProperty_SupportedNumChannels, GlobalScope, R::SupportedNumChannelsSize,
       Report::kReadOnly, R::SupportedNumChannelsGet, nullptr},
      {kAudioUnitProperty_MaximumFramesPerSlice, GlobalScope, SizeOf<UInt32>, Report::kWritable,
       R::MaximumFramesPerSliceGet, R::MaximumFramesPerSliceSet},
      {kAudioUnitProperty_ParameterValueStrings, R::ParameterValueStringsScope, SizeOf<CFArrayRef>,
       Report::kReadOnly, R::ParameterValueStringsGet, nullptr, kObjectFirst},
      {kAudioUnitProperty_GetUIComponentList, WithEditor, SizeOf<ComponentDescription>,
       Report::kReadOnly, R::UIComponentListGet, nullptr},
      {kAudioUnitProperty_AudioChannelLayout, R::AudioChannelLayoutScope, nullptr,
       Report::kReadOnly, nullptr, nullptr},
      {kAudioUnitProperty_TailTime, GlobalScope, SizeOf<Float64>, Report::kWritableIfTail,
       R::TailTimeGet, nullptr},
      {kAudioUnitProperty_BypassEffect, GlobalScope, SizeOf<UInt32>, Report::kWritable,
       R::BypassEffectGet, R::BypassEffectSet},
      {kAudioUnitProperty_LastRenderError, GlobalScope, SizeOf<OSStatus>, Report::kReadOnly,
       R::LastRenderErrorGet, nullptr},
      {kAudioUnitProperty_SetRenderCallback, R::RenderCallbackScope, SizeOf<AURenderCallbackStruct>,
       Report::kWritable, nullptr, R::RenderCallbackSet},
      {kAudioUnitProperty_FactoryPresets, AnyScope, SizeOf<CFArrayRef>, Report::kReadOnly,
       R::FactoryPresetsGet, nullptr, kObjectFirst},
      {kAudioUnitProperty_HostCallbacks,
       GlobalScope,
       SizeOf<HostCallbackInfo>,
       Report::kWritable,
       nullptr,
       R::HostCallbacksSet,
       {},
       true},
      {kAudioUnitProperty_CurrentPreset, AnyScope, SizeOf<AUPreset>, Report::kWritable,
       R::PresetGet, R::PresetSet, kPresetRecord},
      {kAudioUnitProperty_ElementName, AnyScope, SizeOf<CFStringRef>, Report::kGetOnly,
       R::ElementNameGet, nullptr, kObjectFirst},
      {kAudioUnitProperty_CocoaUI, WithEditor, SizeOf<AudioUnitCocoaViewInfo>, Report::kReadOnly,
       R::CocoaUIGet, nullptr, kCocoaViewRecord},
      {kAudioUnitProperty_SupportedChannelLayoutTags, R::ChannelLayoutTagsScope,
       SizeOf<AudioChannelLayoutTag>, Report::kWritableOnInfo, R::ChannelLayoutTagsGet, nullptr},
      {kAudioUnitProperty_ParameterStringFromValue, AnyScope,
       SizeOf<AudioUnitParameterStringFromValue>, Report::kReadOnly,
       GlobalRequest<AudioUnitParameterStringFromValue, &IEffectAU::GetParameterStringFromValue>,
       nullptr, kStringFromValueRecord},
      {kAudioUnitProperty_ParameterIDName, AnyScope, SizeOf<AudioUnitParameterNameInfo>,
       Report::kReadOnly, GlobalRequest<AudioUnitParameterNameInfo, &IEffectAU::GetParameterIDName>,
       nullptr, kNameInfoRecord},
      {kAudioUnitProperty_ParameterClumpName, AnyScope, SizeOf<AudioUnitParameterNameInfo>,
       Report::kReadOnly,
       GlobalRequest<AudioUnitParameterNameInfo, &IEffectAU::GetParameterClumpName>, nullptr,
       kNameInfoRecord},
      {kAudioUnitProperty_PresentPreset, AnyScope, SizeOf<AUPreset>, Report::kWritable,
       R::PresetGet, R::PresetSet, kPresetRecord},
      {kAudioUnitProperty_OfflineRender, NoScope, SizeOf<UInt32>, Report::kReadOnly, nullptr,
       R::OfflineRenderSet},
      {kAudioUnitProperty_ParameterValueFromString, AnyScope,
       SizeOf<AudioUnitParameterValueFromString>, Report::kReadOnly,
       GlobalRequest<AudioUnitParameterValueFromString, &IEffectAU::GetParameterValueFromString>,
       nullptr, kValueFromStringRecord},
      {kAudioUnitProperty_AUHostIdentifier, NoScope, SizeOf<AUHostIdentifier>, Report::kReadOnly,
       nullptr, R::HostIdentifierSet},
      {kMusicDeviceProperty_InstrumentCount, R::InstrumentCountScope, SizeOf<UInt32>,
       Report::kReadOnly, R::InstrumentCountGet, nullptr},
  };
  const auto* row =
      std::find_if(std::begin(kRows), std::end(kRows),
                   [propertyID](const PropertyRow& r) { return r.mID == propertyID; });
  return row == std::end(kRows) ? nullptr : row;
}

// dataSize carries the host's room in and the record's size out, so it must not be null. The
// caller has to set writable to false beforehand, because read-only rows leave it untouched. With
// data null the call is a get-info and ends before the row's get.
OSStatus IEffectAU::GetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32* dataSize, Boolean* writable,
                                void* data)
{
  Trace(__func__, __LINE__, "%s(%d:%s):(%d:%s):%d", data ? "" : "info:", propertyID,
        AUPropertyStr(propertyID), scope, AUScopeStr(scope), element);
  const PropertyRow* row = FindPropertyRow(propertyID);
  if (!row)
  {
    return kInvalidProperty;
  }
  const PropertyQuery query{scope, element, data != nullptr};
  // A refusal ends here, before the size is written, except where the rule itself wrote one, as
  // ParameterValueStrings does.
  if (const OSStatus status = row->mScope(*this, query, dataSize); status != kAnswered)
  {
    return status;
  }
  // Read before the size is written over it; afterwards the host's room would be lost and a short
  // buffer could not be noticed.
  const UInt32 room = *dataSize;
  const UInt32 size = row->mSize(*this, query);
  if (!data || row->mReport != Report::kWritableOnInfo)
  {
    *dataSize = size;
  }
  switch (row->mReport)
  {
  case Report::kReadOnly:
    break;
  case Report::kWritable:
    *writable = true;
    break;
  case Report::kWritableIfTail:
    if (GetTailSize() > 0)
    {
      *writable = true;
    }
    break;
  case Report::kWritableOnInfo:
    if (!data)
    {
      *writable = true;
    }
    break;
  case Report::kGetOnly:
    *writable = false;
    // The size has been reported by now, yet get-info is refused; ElementName is the row that
    // answers to a get alone.
    if (!data)
    {
      return kInvalidProperty;
    }
    break;
  }
  // A row without a get, such as MakeConnection, still answers a get with its size and writes no
  // record.
  if (!data || !row->mGet)
  {
    return kAnswered;
  }
  // Never a byte past the room the host gave.
  if (room < size)
  {
    // The lambda lets the row's get fill the private record at full size, so a get need not know
    // about short buffers.
    return GetIntoRoom(row->mShape, size, data, room, dataSize,
                       [&](void* record) { return row->mGet(*this, query, record); });
  }
  return row->mGet(*this, query, data);
}

OSStatus IEffectAU::SetProperty(AudioUnitPropertyID propertyID, AudioUnitScope scope,
                                AudioUnitElement element, UInt32 dataSize, const void* data)
{
  Trace(__func__, __LINE__, "(%d:%s):(%d:%s):%d", propertyID, AUPropertyStr(propertyID), scope,
        AUScopeStr(scope), element);
  InformListeners(propertyID, scope);
  const PropertyRow* row = FindPropertyRow(propertyID);
  if (!row || !row->mSet)
  {
    return kInvalidProperty;
  }
  const PropertyQuery query{scope, element, data != nullptr};
  // A record the host did not give in full is refused before any of it is read.
  const UInt32 needed = row->mTakesLeadingPart ? 0 : row->mSize(*this, query);
  // A row taking a leading part needs 0 bytes, so any length passes while a null pointer does not.
  // For BypassEffect 4 bytes are needed: 2 are refused, 8 are taken.
  if (!data || dataSize < needed)
  {
    return kInvalidValue;
  }
  return row->mSet(*this, query, data, dataSize);
}

// Fills the whole record for one parameter, whose index must be in range, as GlobalParameter has
// ensured for the property get. As a side effect a group name not met before joins
// mParamGroupNames, from which GetParameterClumpName answers.
void IEffectAU::GetParameterInfo(int paramIdx, AudioUnitParameterInfo* info)
{
  const IParam* param = GetParam(paramIdx);
  *info = AudioUnitParameterInfo{};
  // CFNameRelease tells the host to release the name string, which matches the reference given up
  // to it below.
  info->flags = kAudioUnitParameterFlag_CFNameRelease | kAudioUnitParameterFlag_HasCFNameString |
                kAudioUnitParameterFlag_IsReadable;
  if (param->GetCanAutomate())
  {
    info->flags |= kAudioUnitParameterFlag_IsWritable;
  }
  if (param->GetIsMeta())
  {
    info->flags |= kAudioUnitParameterFlag_IsElementMeta;
  }
  info->cfNameString = tovrix::makeCFString(param->GetNameForHost()).release();
  // The same name again in the fixed-size field, for hosts that do not read the CFString; it may
  // be cut where the CFString is not.
  CopyBounded(info->name, sizeof(info->name), param->GetNameForHost());

  switch (param->Type())
  {
  case IParam::kParamInt:
  case IParam::kParamEnum:
    info->unit = kAudioUnitParameterUnit_Indexed;
    break;
  case IParam::kParamBool:
    info->unit = kAudioUnitParameterUnit_Boolean;
    break;
  default:
    // A label such as ms makes the unit a custom one that carries that text; without a label the
    // unit is generic.
    if (const char* label = param->GetLabelForHost(); label[0])
    {
      info->unit = kAudioUnitParameterUnit_CustomUnit;
      info->unitName = tovrix::makeCFString(label).release();
    }
    else
    {
      info->unit = kAudioUnitParameterUnit_Generic;
    }
    break;
  }

  double minValue = 0.0, maxValue = 0.0;
  param->GetBounds(&minValue, &maxValue);
  info->minValue = static_cast<AudioUnitParameterValue>(minValue);
  info->maxValue = static_cast<AudioUnitParameterValue>(maxValue);
  info->defaultValue = static_cast<AudioUnitParameterValue>(param->GetValue());

  const char* group = param->GetParamGroupForHost();
  // Clump IDs are list positions plus 1, so 0 can mean not found. If Osc, Filter and Osc are met
  // in that order, they get 1, 2 and 1, and an ID keeps its meaning as long as names are just
  // appended.
  if (group[0])
  {
    int clumpID = 0;
    for (int i = 0; i < mParamGroupNames.GetSize(); ++i)
    {
      if (std::strcmp(mParamGroupNames.Get(i), group) == 0)
      {
        clumpID = i + 1;
      }
    }
    if (clumpID == 0)
    {
      mParamGroupNames.Add(group);
      clumpID = mParamGroupNames.GetSize();
    }
    info->flags |= kAudioUnitParameterFlag_HasClump;
    info->clumpID = static_cast<UInt32>(clumpID);
  }
}

OSStatus IEffectAU::GetFactoryPresets(CFArrayRef* out)
{
  CFMutableArrayRef presets =
      CFArrayCreateMutable(kCFAllocatorDefault, NPresets(), &kCFAUPresetArrayCallBacks);
  if (!presets)
  {
    return coreFoundationUnknownErr;
  }
  for (int i = 0; i < NPresets(); ++i)
  {
    const tovrix::CFRef<CFStringRef> name = tovrix::makeCFString(GetPresetName(i));
    // A preset that cannot be created is left out, which keeps a null from entering the array; the
    // others still carry their own index i as number.
    if (CFAUPresetRef preset = CFAUPresetCreate(kCFAllocatorDefault, i, name.get()))
    {
      CFArrayAppendValue(presets, preset);
      CFAUPresetRelease(preset);
    }
  }
  *out = presets;
  return noErr;
}

OSStatus IEffectAU::GetElementName(AudioUnitScope scope, AudioUnitElement element,
                                   CFStringRef* name)
{
  const StrBuf* label = nullptr;
  switch (scope)
  {
  case kAudioUnitScope_Input:
    // BuildBuses labels elements 0 and 1 on the input side even with a single input bus, so the
    // limit here is fixed and does not follow the bus count.
    if (element > 1)
    {
      return kAudioUnitErr_InvalidElement;
    }
    label = mInputBusLabels.Get(static_cast<int>(element));
    break;
  case kAudioUnitScope_Output:
    if (element >= static_cast<UInt32>(mOutputBuses.GetSize()))
    {
      return kAudioUnitErr_InvalidElement;
    }
    label = mOutputBusLabels.Get(static_cast<int>(element));
    break;
  default:
    return kAudioUnitErr_InvalidScope;
  }
  *name = tovrix::makeCFString(label ? label->Get() : "").release();
  return noErr;
}

OSStatus IEffectAU::GetCocoaViewInfo(AudioUnitCocoaViewInfo* info)
{
  // The bundle comes from a Get function and is not released here, while CFBundleCopyBundleURL
  // returns a reference that passes to the host.
  CFBundleRef bundle =
      CFBundleGetBundleWithIdentifier(tovrix::makeCFString(mBundleIdentifier.Get()).get());
  if (!bundle)
  {
    return kAudioUnitErr_InvalidProperty;
  }
  info->mCocoaAUViewBundleLocation = CFBundleCopyBundleURL(bundle);
  info->mCocoaAUViewClass[0] = tovrix::makeCFString(mViewClassName.Get()).release();
  return noErr;
}

OSStatus IEffectAU::GetParameterStringFromValue(AudioUnitParameterStringFromValue* record)
{
  const IParam* param = ParamForID(record->inParamID);
  if (!param)
  {
    return kAudioUnitErr_InvalidParameter;
  }
  // A null value pointer stands for the parameter's current value.
  const double value = record->inValue ? *record->inValue : param->GetValue();
  // mValueText is one buffer shared by successive calls, so the text is turned into a string of
  // its own before the next request can overwrite it.
  param->GetDisplayForHost(value, false, mValueText, true);
  record->outString = tovrix::makeCFString(mValueText).release();
  return noErr;
}

OSStatus IEffectAU::GetParameterIDName(AudioUnitParameterNameInfo* record)
{
  const IParam* param = ParamForID(record->inID);
  if (!param)
  {
    return kAudioUnitErr_InvalidParameter;
  }
  char name[MAX_PARAM_NAME_LEN];
  CopyBounded(name, sizeof(name), param->GetNameForHost());
  // Only a length of 0 or more cuts the name; any negative one asks for the whole.
  if (record->inDesiredLength >= 0)
  {
    // With a length of 4, Cutoff becomes Cuto; a length beyond the buffer falls on its last byte,
    // so the write stays inside the array.
    name[std::min<std::size_t>(static_cast<std::size_t>(record->inDesiredLength),
                               sizeof(name) - 1)] = '\0';
  }
  record->outName = tovrix::makeCFString(name).release();
  return noErr;
}

OSStatus IEffectAU::GetParameterClumpName(AudioUnitParameterNameInfo* record)
{
  // Undoes the numbering of GetParameterInfo: ID 1 is entry 0 of the list, and 0 or an ID past the
  // end names no group.
  if (record->inID < 1 || record->inID > static_cast<UInt32>(mParamGroupNames.GetSize()))
  {
    return kAudioUnitErr_PropertyNotInUse;
  }
  record->outName =
      tovrix::makeCFString(mParamGroupNames.Get(static_cast<int>(record->inID) - 1)).release();
  return noErr;
}

OSStatus IEffectAU::GetParameterValueFromString(AudioUnitParameterValueFromString* record)
{
  const IParam* param = ParamForID(record->inParamID);
  if (!param)
  {
    return kAudioUnitErr_InvalidParameter;
  }
  const std::string text = tovrix::toString(record->inString);
  // Text choices are matched against the parameter's own list; without a match outValue keeps what
  // it held and the request still succeeds.
  if (param->GetNDisplayTexts() > 0)
  {
    int value = 0;
    if (param->MapDisplayText(text.c_str(), &value))
    {
      record->outValue = static_cast<AudioUnitParameterValue>(value);
    }
  }
  else
  {
    // atof reads the leading number and ignores what follows, so 12.5 dB gives 12.5 and text with
    // no number gives 0. A parameter that shows its value negated gets the sign turned back: 6
    // becomes -6.
    const double value = std::atof(text.c_str());
    record->outValue =
        static_cast<AudioUnitParameterValue>(param->GetNegateDisplay() ? -value : value);
  }
  return noErr;
}

void IEffectAU::SetHostIdentifier(const AUHostIdentifier& identifier)
{
  const std::string name = tovrix::toString(identifier.hostName);
  const AUNumVersion& v = identifier.hostVersion;
  // Packs major, minor and bug-fix numbers into one byte each. For 10.4.2 the fields are 10 and
  // 0x42: 0x0A0000, 0x40 moved up to 0x400, and 0x02 give 0x0A0402.
  const int version =
      (v.majorRev << 16) | ((v.minorAndBugRev & 0xF0) << 4) | (v.minorAndBugRev & 0x0F);
  SetHost(name.c_str(), version);
  // Called after SetHost so that the hook runs with the host's name and version already passed on.
  OnHostIdentified();
}

// Switches bypass and tells the plug-in of it as a deactivation or activation. The flag is stored
// first, so OnActivate and Reset run with the new state in place; a repeated request for the same
// state goes through the same steps.
void IEffectAU::SetBypass(bool bypassed)
{
  mBypassed.store(bypassed, std::memory_order_relaxed);
  OnActivate(!bypassed);
  Reset();
}

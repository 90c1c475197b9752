/*
 * Holds, as data, what a unit is documented to answer for each property, so that the sweeps need
 * no code per property. A rule predicts the status, size and writability of a get from the facts
 * about the unit and the probe, gives the record size and answer for a set, and may fill a request
 * before the get and inspect the record after it. Properties without a rule share one that refuses
 * everything. Inspectors release the CF objects a get hands over, so a record may be inspected
 * just once, and several of them expect a unit that nothing has changed yet.
 */
#include "PropertyTable.h"

#include "au/cf/CFStrings.h"

#include <cmath>
#include <cstring>

namespace tovrix::host::validate
{
namespace
{

// kAudioUnitProperty_InstrumentCount of the music-device interface.
constexpr AudioUnitPropertyID kInstrumentCount = 1000;
// The Carbon view component type the UI component list names.
constexpr OSType kCarbonViewType = 0x61757677; // 'auvw'
// Short names that keep the rules below narrow enough to read as a table.
constexpr OSStatus kPropertyNotInUse = kAudioUnitErr_PropertyNotInUse;
constexpr OSStatus kInvalidProperty = kAudioUnitErr_InvalidProperty;
constexpr OSStatus kInvalidElement = kAudioUnitErr_InvalidElement;
constexpr OSStatus kInvalidScope = kAudioUnitErr_InvalidScope;
constexpr OSStatus kInvalidValue = kAudioUnitErr_InvalidPropertyValue;

// The value the prepared ParameterStringFromValue request points at.
constexpr AudioUnitParameterValue kRequestValue = 0.0F;
// What a prepared ParameterValueFromString request carries as its out value, to see it written.
constexpr AudioUnitParameterValue kUnwrittenValue = 1234.5F;

// An accepted get. writes is false where the unit answers 0 but leaves the caller's record as it
// was, so there is no result to look for in it.
Answer answered(UInt32 size, bool writable, bool writes = true)
{
  return {noErr, size, writable, writes};
}

// The missing size means that the caller's size is left alone. That differs from a size of 0,
// which says the unit writes a 0 there.
Answer refused(OSStatus status)
{
  return {status, std::nullopt, false, false};
}

bool isGlobal(const Probe& p)
{
  return p.scope == kAudioUnitScope_Global;
}

// Looks at the element alone, so callers have to check the scope themselves. Without input buses
// it is false for every element.
bool namesInputBus(const UnitFacts& f, const Probe& p)
{
  return p.element < f.inputBuses;
}

// GetBus: input buses on the input scope, output buses on the output and global scopes.
bool namesBus(const UnitFacts& f, const Probe& p)
{
  // With one input and two outputs, element 1 is a bus on the output and global scopes but not on
  // the input scope.
  if (p.scope == kAudioUnitScope_Input) return p.element < f.inputBuses;
  if (p.scope == kAudioUnitScope_Output || isGlobal(p)) return p.element < f.outputBuses;
  return false;
}

// For properties that belong to the unit as a whole. The element is not looked at, so element 2 on
// the global scope is answered like element 0.
Answer globalOnly(const Probe& p, UInt32 size, bool writable, bool writes = true)
{
  return isGlobal(p) ? answered(size, writable, writes) : refused(kInvalidProperty);
}

// The facts are ignored; the parameter is there so that the function fits the table's size column,
// where some sizes do depend on them.
UInt32 pointerSize(const UnitFacts&)
{
  return sizeof(void*);
}

// The size is a template argument because the table holds plain functions, which cannot carry a
// number of their own.
template <UInt32 N> UInt32 fixedSize(const UnitFacts&)
{
  return N;
}

OSStatus setRefused(const UnitFacts&, const Probe&)
{
  return kInvalidProperty;
}

// Zero is a usable value for the properties that name this, so their zero-filled record is taken.
OSStatus setAccepted(const UnitFacts&, const Probe&)
{
  return noErr;
}

// A zero-filled value the unit refuses as unusable (no frames per slice at all).
OSStatus setInvalidValue(const UnitFacts&, const Probe&)
{
  return kAudioUnitErr_InvalidPropertyValue;
}

// Copies the bytes out, so the record needs no particular alignment. A CF reference read this way
// is a plain copy without a retain, which is why callers decide separately whether to take it
// over.
template <typename T> T read(const void* record)
{
  T value;
  std::memcpy(&value, record, sizeof(T));
  return value;
}

// The longest result is 0x and eight digits, which fits the buffer with its terminator.
std::string hex(UInt32 v)
{
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", v);
  return text;
}

// Takes over a CF string the unit handed to the host and answers its text.
std::string adoptString(CFStringRef text)
{
  // The reference is given up when the function returns, so the same string must not be adopted
  // twice or used afterwards.
  CFRef<CFStringRef> owned(text);
  return toString(text);
}

// Tests for null first, since CFGetTypeID may not be called on null. A true answer therefore also
// means the object is there.
bool isType(CFTypeRef object, CFTypeID type)
{
  return object && CFGetTypeID(object) == type;
}

// ---- what a successful get writes ------------------------------------------------------------

void inspectClassInfo(Check& check, const UnitFacts& f, const Probe&, const void* record,
                      const std::string& where)
{
  // The dictionary belongs to the caller, and the values looked up in it are borrowed, so state
  // has to live to the end of the method.
  CFRef<CFPropertyListRef> state(read<CFPropertyListRef>(record));
  if (!check.expect(isType(state.get(), CFDictionaryGetTypeID()),
                    where + ": no class-info dictionary"))
    return;
  const auto dict = static_cast<CFDictionaryRef>(state.get());
  // A missing key or a value of another type is reported by itself, and the number is then not
  // compared.
  const auto number = [&](const char* key, SInt32 expected)
  {
    const auto value = CFDictionaryGetValue(dict, makeCFString(key).get());
    SInt32 n = 0;
    if (check.expect(isType(value, CFNumberGetTypeID()), where + ": no number \"" + key + "\""))
    {
      CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &n);
      check.expect(n == expected, where + ": \"" + key + "\" is " + hex(static_cast<UInt32>(n)) +
                                      ", not " + hex(static_cast<UInt32>(expected)));
    }
  };
  // The version and the four-character codes are stored as signed 32-bit numbers. Both sides get
  // the same cast, so a code with its top bit set still compares correctly, and hex keeps the
  // message readable.
  number("version", static_cast<SInt32>(f.version));
  number("type", static_cast<SInt32>(f.description.componentType));
  number("subtype", static_cast<SInt32>(f.description.componentSubType));
  number("manufacturer", static_cast<SInt32>(f.description.componentManufacturer));
  // For the name and the data block the type alone is checked, not the content.
  check.expect(isType(CFDictionaryGetValue(dict, makeCFString("name").get()), CFStringGetTypeID()),
               where + ": no text \"name\"");
  check.expect(isType(CFDictionaryGetValue(dict, makeCFString("data").get()), CFDataGetTypeID()),
               where + ": no \"data\" block");
}

void inspectSampleRate(Check& check, const UnitFacts&, const Probe&, const void* record,
                       const std::string& where)
{
  const auto rate = read<Float64>(record);
  // Compared exactly, as the rate is expected to be the untouched initial value. A set before this
  // get would break the check.
  check.expect(rate == kInitialSampleRate,
               where + ": a fresh unit reports " + std::to_string(rate) + " Hz, not 44100");
}

void inspectParameterList(Check& check, const UnitFacts& f, const Probe& p, const void* record,
                          const std::string& where)
{
  // On other scopes the list is documented as 0 bytes long, so there are no entries to read.
  if (!isGlobal(p)) return;
  const auto* ids = static_cast<const UInt8*>(record);
  for (UInt32 i = 0; i < f.parameterCount; ++i)
  {
    // Requires the IDs to run 0, 1, 2 in order. The rules below lean on this when they compare an
    // element with the parameter count.
    const auto id = read<AudioUnitParameterID>(ids + i * sizeof(AudioUnitParameterID));
    check.expect(id == i, where + ": entry " + std::to_string(i) + " is ID " + std::to_string(id));
  }
}

void inspectParameterInfo(Check& check, const UnitFacts&, const Probe&, const void* record,
                          const std::string& where)
{
  // The references in the copied record are still the ones the unit handed over, so each may be
  // released once.
  const auto info = read<AudioUnitParameterInfo>(record);
  const UInt32 required = kAudioUnitParameterFlag_CFNameRelease |
                          kAudioUnitParameterFlag_HasCFNameString |
                          kAudioUnitParameterFlag_IsReadable;
  check.expect((info.flags & required) == required,
               where + ": flags " + hex(info.flags) + " lack readable, CF name or its release");
  // The length is bounded by the field, so a name without a terminator is not read past its end.
  // Such a name fills the whole field and fails the size test on the next line.
  const std::string field(info.name, strnlen(info.name, sizeof(info.name)));
  check.expect(field.size() < sizeof(info.name), where + ": the name field is not terminated");
  if (info.flags & kAudioUnitParameterFlag_HasCFNameString)
  {
    // The text is copied before the release below, after which the reference may no longer be
    // valid.
    const std::string cf = toString(info.cfNameString);
    check.expect(!cf.empty() && cf == field,
                 where + ": CF name \"" + cf + "\" and name field \"" + field + "\" differ");
    if (info.flags & kAudioUnitParameterFlag_CFNameRelease) adoptString(info.cfNameString);
  }
  // The unit name comes with ownership for a custom unit, and adopting it here both checks and
  // releases it.
  if (info.unit == kAudioUnitParameterUnit_CustomUnit)
    check.expect(!adoptString(info.unitName).empty(), where + ": a custom unit without its name");
  check.expect(info.unit <= kAudioUnitParameterUnit_CustomUnit,
               where + ": unknown unit " + std::to_string(info.unit));
  // The range must not be empty, and the default may sit on either end: 0 to 1 with default 1
  // passes, while 0 to 0 fails. NaN fails at the finite tests.
  check.expect(std::isfinite(info.minValue) && std::isfinite(info.maxValue) &&
                   std::isfinite(info.defaultValue) && info.minValue < info.maxValue &&
                   info.minValue <= info.defaultValue && info.defaultValue <= info.maxValue,
               where + ": range " + std::to_string(info.minValue) + " .. " +
                   std::to_string(info.maxValue) + " with value " +
                   std::to_string(info.defaultValue));
  // Clump 0 is not given to any parameter, so numbering starts at 1.
  if (info.flags & kAudioUnitParameterFlag_HasClump)
    check.expect(info.clumpID >= 1, where + ": clump ID 0 with the clump flag");
}

void inspectFastDispatch(Check& check, const UnitFacts&, const Probe&, const void* record,
                         const std::string& where)
{
  check.expect(read<void*>(record) != nullptr, where + ": a null function");
}

void inspectStreamFormat(Check& check, const UnitFacts&, const Probe&, const void* record,
                         const std::string& where)
{
  // In a non-interleaved format the byte counts describe one channel: 32 bits make 4 bytes per
  // frame, however many channels there are.
  const auto d = read<AudioStreamBasicDescription>(record);
  const UInt32 flags =
      kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
  check.expect(d.mSampleRate == kInitialSampleRate && d.mFormatID == kAudioFormatLinearPCM &&
                   d.mFormatFlags == flags && d.mBitsPerChannel == 32 && d.mFramesPerPacket == 1 &&
                   d.mBytesPerPacket == 4 && d.mBytesPerFrame == 4 && d.mChannelsPerFrame >= 1 &&
                   d.mChannelsPerFrame <= 128,
               where + ": not the non-interleaved 32-bit float format at 44100 Hz (flags " +
                   hex(d.mFormatFlags) + ", " + std::to_string(d.mChannelsPerFrame) + " channels)");
}

void inspectElementCount(Check& check, const UnitFacts& f, const Probe& p, const void* record,
                         const std::string& where)
{
  const auto count = read<UInt32>(record);
  // The global scope has exactly one element, and scopes other than input and output have none.
  const UInt32 expected = isGlobal(p)                         ? 1
                          : p.scope == kAudioUnitScope_Input  ? f.inputBuses
                          : p.scope == kAudioUnitScope_Output ? f.outputBuses
                                                              : 0;
  check.expect(count == expected,
               where + ": " + std::to_string(count) + ", documented " + std::to_string(expected));
}

// Shared by Latency and TailTime. Zero passes; an infinite time does not.
void inspectSeconds(Check& check, const UnitFacts&, const Probe&, const void* record,
                    const std::string& where)
{
  const auto seconds = read<Float64>(record);
  check.expect(std::isfinite(seconds) && seconds >= 0.0,
               where + ": " + std::to_string(seconds) + " seconds");
}

void inspectChannels(Check& check, const UnitFacts& f, const Probe&, const void* record,
                     const std::string& where)
{
  const auto* entries = static_cast<const UInt8*>(record);
  for (UInt32 i = 0; i < f.configurationCount(); ++i)
  {
    const auto c = read<AUChannelInfo>(entries + i * sizeof(AUChannelInfo));
    // -1 is the wildcard for any number of channels. The entries -1/-1 and 0/2 pass, while 0/0
    // fails because it describes no channels at all.
    check.expect(c.inChannels >= -1 && c.outChannels >= -1 && (c.inChannels || c.outChannels),
                 where + ": entry " + std::to_string(i) + " is " + std::to_string(c.inChannels) +
                     " in, " + std::to_string(c.outChannels) + " out");
  }
}

void inspectMaxFrames(Check& check, const UnitFacts&, const Probe&, const void* record,
                      const std::string& where)
{
  const auto frames = read<UInt32>(record);
  // Holds until something sets the property, so this too needs a fresh unit.
  check.expect(frames == kInitialMaxFrames,
               where + ": a fresh unit reports " + std::to_string(frames) + ", not 1024");
}

void inspectValueStrings(Check& check, const UnitFacts&, const Probe&, const void* record,
                         const std::string& where)
{
  // The array is released here, and its strings go with it, so the entries are checked but not
  // adopted.
  CFRef<CFArrayRef> texts(read<CFArrayRef>(record));
  if (!check.expect(isType(texts.get(), CFArrayGetTypeID()), where + ": no array")) return;
  check.expect(CFArrayGetCount(texts.get()) > 0, where + ": an empty array");
  for (CFIndex i = 0; i < CFArrayGetCount(texts.get()); ++i)
    check.expect(isType(CFArrayGetValueAtIndex(texts.get(), i), CFStringGetTypeID()),
                 where + ": entry " + std::to_string(i) + " is not a string");
}

void inspectUIComponents(Check& check, const UnitFacts& f, const Probe&, const void* record,
                         const std::string& where)
{
  const auto d = read<ComponentDescription>(record);
  // The view component must carry the unit's own subtype and manufacturer, which is how the two
  // are matched; both flag fields stay 0.
  check.expect(d.componentType == kCarbonViewType &&
                   d.componentSubType == f.description.componentSubType &&
                   d.componentManufacturer == f.description.componentManufacturer &&
                   d.componentFlags == 0 && d.componentFlagsMask == 0,
               where + ": not 'auvw' with the unit's subtype and manufacturer");
}

// Shared by BypassEffect and LastRenderError, which both start at 0 on a fresh unit.
void inspectZeroWord(Check& check, const UnitFacts&, const Probe&, const void* record,
                     const std::string& where)
{
  const auto value = read<UInt32>(record);
  check.expect(value == 0, where + ": a fresh unit reports " + std::to_string(value) + ", not 0");
}

void inspectFactoryPresets(Check& check, const UnitFacts& f, const Probe&, const void* record,
                           const std::string& where)
{
  // The entries point at presets inside the array's reach, so neither they nor their names are
  // released separately.
  CFRef<CFArrayRef> presets(read<CFArrayRef>(record));
  if (!check.expect(isType(presets.get(), CFArrayGetTypeID()), where + ": no array")) return;
  const CFIndex count = CFArrayGetCount(presets.get());
  check.expect(static_cast<std::size_t>(count) == f.presetNames.size(),
               where + ": " + std::to_string(count) + " presets, " +
                   std::to_string(f.presetNames.size()) + " in the first list");
  for (CFIndex i = 0; i < count; ++i)
  {
    const auto* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets.get(), i));
    // The preset number must equal its position, because inspectPreset uses the number as an index
    // into the same list of names.
    check.expect(preset && preset->presetNumber == i &&
                     isType(preset->presetName, CFStringGetTypeID()),
                 where + ": entry " + std::to_string(i) + " is not preset " + std::to_string(i));
  }
}

void inspectPreset(Check& check, const UnitFacts& f, const Probe&, const void* record,
                   const std::string& where)
{
  const auto preset = read<AUPreset>(record);
  // Adopted before the range check, so the name is released on the early return as well.
  const std::string name = adoptString(preset.presetName);
  // A negative number turns into a huge index here, which is why the sign is tested on the
  // original number before n is used.
  const auto n = static_cast<std::size_t>(preset.presetNumber);
  if (!check.expect(preset.presetNumber >= 0 && n < f.presetNames.size(),
                    where + ": preset " + std::to_string(preset.presetNumber) + " of " +
                        std::to_string(f.presetNames.size())))
    return;
  // n is known to be inside the list at this point.
  check.expect(name == f.presetNames[n], where + ": named \"" + name +
                                             "\", the factory list says \"" + f.presetNames[n] +
                                             "\"");
}

// The bus labels of the adapter's construction.
std::string busLabel(const UnitFacts& f, const Probe& p)
{
  // Element 1 is the aux input as soon as there are inputs at all. The other input element is
  // "main input" when there are several buses and plain "input" when there is one.
  if (p.scope == kAudioUnitScope_Input)
  {
    if (f.inputBuses == 0) return "";
    if (p.element == 1) return "aux input";
    return f.inputBuses > 1 ? "main input" : "input";
  }
  // An effect labels its first output alone. An instrument numbers its outputs from one, so
  // element 1 is "output 2".
  if (!f.isInstrument()) return p.element == 0 ? "output" : "";
  return p.element < f.outputBuses ? "output " + std::to_string(p.element + 1) : "";
}

void inspectElementName(Check& check, const UnitFacts& f, const Probe& p, const void* record,
                        const std::string& where)
{
  const auto text = read<CFStringRef>(record);
  // An empty label still has to be a real string: a null answer fails here, and an empty string is
  // compared with the expected empty text.
  if (!check.expect(isType(text, CFStringGetTypeID()), where + ": no string")) return;
  const std::string name = adoptString(text);
  const std::string expected = busLabel(f, p);
  check.expect(name == expected, where + ": \"" + name + "\", documented \"" + expected + "\"");
}

void inspectCocoaUI(Check& check, const UnitFacts&, const Probe&, const void* record,
                    const std::string& where)
{
  const auto info = read<AudioUnitCocoaViewInfo>(record);
  // Both the location and the class name are taken over from the unit. The documented size of 16
  // leaves room for a single class after the location.
  CFRef<CFURLRef> location(info.mCocoaAUViewBundleLocation);
  const std::string name = adoptString(info.mCocoaAUViewClass[0]);
  check.expect(isType(location.get(), CFURLGetTypeID()), where + ": no bundle location");
  check.expect(!name.empty(), where + ": no view factory class");
}

void inspectStringFromValue(Check& check, const UnitFacts&, const Probe& p, const void* record,
                            const std::string& where)
{
  const auto request = read<AudioUnitParameterStringFromValue>(record);
  // The prepared request starts with a null string, so anything else on another scope was written
  // by the unit even though the answer allows no writing.
  if (!isGlobal(p))
  {
    check.expect(request.outString == nullptr, where + ": wrote a string on another scope");
    return;
  }
  // The type test stands first so that a null or foreign object is not adopted as a string.
  check.expect(isType(request.outString, CFStringGetTypeID()) &&
                   !adoptString(request.outString).empty(),
               where + ": no text for the value");
}

void inspectIDName(Check& check, const UnitFacts&, const Probe& p, const void* record,
                   const std::string& where)
{
  const auto request = read<AudioUnitParameterNameInfo>(record);
  // As for the display text: the name was prepared as null and must still be null outside the
  // global scope.
  if (!isGlobal(p))
  {
    check.expect(request.outName == nullptr, where + ": wrote a name on another scope");
    return;
  }
  check.expect(isType(request.outName, CFStringGetTypeID()) &&
                   !adoptString(request.outName).empty(),
               where + ": no name for parameter 0");
}

void inspectValueFromString(Check& check, const UnitFacts&, const Probe& p, const void* record,
                            const std::string& where)
{
  const auto request = read<AudioUnitParameterValueFromString>(record);
  if (!isGlobal(p))
  {
    // The exact comparison works because the value was copied in and should come back bit for bit.
    check.expect(request.outValue == kUnwrittenValue, where + ": wrote a value on another scope");
    return;
  }
  check.expect(std::isfinite(request.outValue), where + ": a value that is not finite");
}

void inspectInstrumentCount(Check& check, const UnitFacts&, const Probe&, const void* record,
                            const std::string& where)
{
  check.expect(read<UInt32>(record) == 1, where + ": not 1");
}

// ---- the requests a get reads ---------------------------------------------------------------

void prepareStringFromValue(void* record)
{
  // Points at a constant of the whole program, because the record is read by the get after this
  // function has returned.
  AudioUnitParameterStringFromValue request{0, &kRequestValue, nullptr};
  std::memcpy(record, &request, sizeof(request));
}

// Parameter 0's full name, or clump 0's name, which no parameter is given.
void prepareNameRequest(void* record)
{
  AudioUnitParameterNameInfo request{0, kAudioUnitParameterName_Full, nullptr};
  std::memcpy(record, &request, sizeof(request));
}

void prepareValueFromString(void* record)
{
  // A constant CF string needs no release, so the request can be filled without anyone owning the
  // text.
  AudioUnitParameterValueFromString request{0, CFSTR("0"), kUnwrittenValue};
  std::memcpy(record, &request, sizeof(request));
}

// ---- the table ------------------------------------------------------------------------------

const PropertyRule kUnanswered{0,
                               "unanswered",
                               [](const UnitFacts&, const Probe&) { return refused(kInvalidProperty); },
                               pointerSize,
                               setRefused,
                               nullptr,
                               nullptr};

// Fields run in this order: ID, name, answer to a get, record size, answer to a zero-filled set,
// preparation, inspection. An ID should appear once, since the lookup takes the first match. Sizes
// are those of 64-bit records, 8 bytes for a pointer. Whether a property is called writable and
// how the set answers are separate matters: StreamFormat is writable, yet its zero-filled record
// is refused.
const PropertyRule kRules[] = {
    {kAudioUnitProperty_ClassInfo, "ClassInfo",
     [](const UnitFacts&, const Probe&) { return answered(8, true); }, pointerSize,
     // A zero-filled record hands over no dictionary at all.
     [](const UnitFacts&, const Probe&) { return kInvalidValue; }, nullptr, inspectClassInfo},
    {kAudioUnitProperty_MakeConnection, "MakeConnection",
     [](const UnitFacts&, const Probe& p)
     {
       // The element does not matter here. Nothing is written, so the rule has no inspector.
       return isGlobal(p) || p.scope == kAudioUnitScope_Input ? answered(16, true, false)
                                                              : refused(kInvalidProperty);
     },
     fixedSize<16>,
     // The zero record disconnects input 0: its destination is in the record, not the element.
     [](const UnitFacts& f, const Probe& p)
     {
       // Without input buses there is no input 0 to disconnect, so the set is refused even on a
       // scope that would otherwise do.
       return (isGlobal(p) || p.scope == kAudioUnitScope_Input) && f.inputBuses > 0
                  ? noErr
                  : kInvalidProperty;
     },
     nullptr, nullptr},
    {kAudioUnitProperty_SampleRate, "SampleRate",
     [](const UnitFacts&, const Probe&) { return answered(8, true); }, fixedSize<8>, setAccepted,
     nullptr, inspectSampleRate},
    {kAudioUnitProperty_ParameterList, "ParameterList",
     [](const UnitFacts& f, const Probe& p)
     { return isGlobal(p) ? answered(4 * f.parameterCount, false) : answered(0, false, false); },
     [](const UnitFacts& f) { return 4 * f.parameterCount; }, setRefused, nullptr,
     inspectParameterList},
    {kAudioUnitProperty_ParameterInfo, "ParameterInfo",
     [](const UnitFacts& f, const Probe& p)
     {
       // The scope is judged before the element, so an unknown element on the input scope gives
       // the property error and not the element error.
       if (!isGlobal(p)) return refused(kInvalidProperty);
       return p.element < f.parameterCount ? answered(104, false) : refused(kInvalidElement);
     },
     fixedSize<104>, setRefused, nullptr, inspectParameterInfo},
    {kAudioUnitProperty_FastDispatch, "FastDispatch",
     [](const UnitFacts&, const Probe& p)
     {
       // The element is a selector here, not a bus, and the scope is ignored. Elements 0 to 2 name
       // none of these three functions and are refused.
       const bool known = p.element == kAudioUnitGetParameterSelect ||
                          p.element == kAudioUnitSetParameterSelect ||
                          p.element == kAudioUnitRenderSelect;
       return known ? answered(8, false) : refused(kInvalidElement);
     },
     pointerSize, setRefused, nullptr, inspectFastDispatch},
    {kAudioUnitProperty_StreamFormat, "StreamFormat",
     [](const UnitFacts& f, const Probe& p)
     { return namesBus(f, p) ? answered(40, true) : refused(kInvalidProperty); },
     fixedSize<40>,
     // A zero-filled format has no channels.
     setRefused, nullptr, inspectStreamFormat},
    {kAudioUnitProperty_ElementCount, "ElementCount",
     [](const UnitFacts&, const Probe&) { return answered(4, false); }, fixedSize<4>, setRefused,
     nullptr, inspectElementCount},
    {kAudioUnitProperty_Latency, "Latency",
     [](const UnitFacts&, const Probe& p) { return globalOnly(p, 8, false); }, fixedSize<8>,
     setRefused, nullptr, inspectSeconds},
    {kAudioUnitProperty_SupportedNumChannels, "SupportedNumChannels",
     [](const UnitFacts& f, const Probe& p)
     { return globalOnly(p, 4 * f.configurationCount(), false); },
     [](const UnitFacts& f) { return 4 * f.configurationCount(); }, setRefused, nullptr,
     inspectChannels},
    {kAudioUnitProperty_MaximumFramesPerSlice, "MaximumFramesPerSlice",
     [](const UnitFacts&, const Probe& p) { return globalOnly(p, 4, true); }, fixedSize<4>,
     setInvalidValue, nullptr, inspectMaxFrames},
    {kAudioUnitProperty_ParameterValueStrings, "ParameterValueStrings",
     [](const UnitFacts& f, const Probe& p)
     {
       if (!isGlobal(p)) return refused(kInvalidProperty);
       // Must come before the lookup below, which indexes the list by element.
       if (p.element >= f.parameterCount) return refused(kInvalidElement);
       // A known parameter without strings is refused with a size of 0 written, unlike the two
       // refusals above, which leave the size alone.
       return f.hasValueStrings[p.element] ? answered(8, false)
                                           : Answer{kInvalidProperty, 0, false, false};
     },
     pointerSize, setRefused, nullptr, inspectValueStrings},
    {kAudioUnitProperty_GetUIComponentList, "GetUIComponentList",
     [](const UnitFacts& f, const Probe&)
     { return f.hasEditor ? answered(20, false) : refused(kInvalidProperty); },
     fixedSize<20>, setRefused, nullptr, inspectUIComponents},
    {kAudioUnitProperty_AudioChannelLayout, "AudioChannelLayout",
     [](const UnitFacts&, const Probe&) { return refused(kInvalidValue); }, pointerSize, setRefused,
     nullptr, nullptr},
    {kAudioUnitProperty_TailTime, "TailTime",
     [](const UnitFacts& f, const Probe& p) { return globalOnly(p, 8, f.hasTail); }, fixedSize<8>,
     setRefused, nullptr, inspectSeconds},
    {kAudioUnitProperty_BypassEffect, "BypassEffect",
     [](const UnitFacts&, const Probe& p) { return globalOnly(p, 4, true); }, fixedSize<4>,
     setAccepted, nullptr, inspectZeroWord},
    {kAudioUnitProperty_LastRenderError, "LastRenderError",
     [](const UnitFacts&, const Probe& p) { return globalOnly(p, 4, false); }, fixedSize<4>,
     setRefused, nullptr, inspectZeroWord},
    {kAudioUnitProperty_SetRenderCallback, "SetRenderCallback",
     [](const UnitFacts& f, const Probe& p)
     {
       // The element has to be an existing input bus on the global scope too.
       return (isGlobal(p) || p.scope == kAudioUnitScope_Input) && namesInputBus(f, p)
                  ? answered(16, true, false)
                  : refused(kInvalidProperty);
     },
     fixedSize<16>,
     // The get accepts the global scope, the set only the input scope.
     [](const UnitFacts& f, const Probe& p)
     { return p.scope == kAudioUnitScope_Input && namesInputBus(f, p) ? noErr : kInvalidProperty; },
     nullptr, nullptr},
    {kAudioUnitProperty_FactoryPresets, "FactoryPresets",
     [](const UnitFacts&, const Probe&) { return answered(8, false); }, pointerSize, setRefused,
     nullptr, inspectFactoryPresets},
    {kAudioUnitProperty_HostCallbacks, "HostCallbacks",
     [](const UnitFacts&, const Probe& p) { return globalOnly(p, 40, true, false); }, fixedSize<40>,
     [](const UnitFacts&, const Probe& p) { return isGlobal(p) ? noErr : kInvalidProperty; },
     nullptr, nullptr},
    {kAudioUnitProperty_CurrentPreset, "CurrentPreset",
     [](const UnitFacts&, const Probe&) { return answered(16, true); }, fixedSize<16>, setAccepted,
     nullptr, inspectPreset},
    {kAudioUnitProperty_ElementName, "ElementName",
     [](const UnitFacts& f, const Probe& p)
     {
       // The size is written first, then the data pointer is looked at, then scope and element.
       if (!p.withData) return Answer{kInvalidProperty, 8, false, false};
       // Elements 0 and 1 are accepted however many input buses there are. Where a bus is missing,
       // busLabel says which text is expected.
       if (p.scope == kAudioUnitScope_Input)
         return p.element <= 1 ? answered(8, false) : Answer{kInvalidElement, 8, false, false};
       // Outputs beyond the buses have no label to read: the element error, as for inputs.
       if (p.scope == kAudioUnitScope_Output)
         return p.element < f.outputBuses ? answered(8, false)
                                          : Answer{kInvalidElement, 8, false, false};
       // Reached on the global scope as well as on group and part. The size is still written, as
       // in the other refusals of this rule.
       return Answer{kInvalidScope, 8, false, false};
     },
     pointerSize, setRefused, nullptr, inspectElementName},
    {kAudioUnitProperty_CocoaUI, "CocoaUI",
     [](const UnitFacts& f, const Probe&)
     { return f.hasEditor ? answered(16, false) : refused(kInvalidProperty); },
     fixedSize<16>, setRefused, nullptr, inspectCocoaUI},
    {kAudioUnitProperty_SupportedChannelLayoutTags, "SupportedChannelLayoutTags",
     [](const UnitFacts& f, const Probe& p)
     {
       // Applies to instruments with more than one output; effects and instruments with a single
       // output refuse it on every scope.
       if (!f.isInstrument() || f.outputBuses == 1) return refused(kInvalidProperty);
       const bool side = p.scope == kAudioUnitScope_Output ||
                         (p.scope == kAudioUnitScope_Input && f.inputBuses > 0);
       if (!side) return refused(kInvalidProperty);
       // With a data pointer one tag is written and the size is left alone.
       return p.withData ? Answer{noErr, std::nullopt, false, true} : answered(4, true);
     },
     fixedSize<4>, setRefused, nullptr, nullptr},
    {kAudioUnitProperty_ParameterStringFromValue, "ParameterStringFromValue",
     [](const UnitFacts&, const Probe& p) { return answered(24, false, isGlobal(p)); },
     fixedSize<24>, setRefused, prepareStringFromValue, inspectStringFromValue},
    {kAudioUnitProperty_ParameterIDName, "ParameterIDName",
     [](const UnitFacts&, const Probe& p) { return answered(16, false, isGlobal(p)); },
     fixedSize<16>, setRefused, prepareNameRequest, inspectIDName},
    {kAudioUnitProperty_ParameterClumpName, "ParameterClumpName",
     [](const UnitFacts&, const Probe& p)
     {
       // The prepared request names clump 0, which no parameter is given.
       if (isGlobal(p) && p.withData) return Answer{kPropertyNotInUse, 16, false, false};
       // Asking for the size alone succeeds on all scopes, and outside the global scope a get
       // answers 0 without writing a name.
       return answered(16, false, false);
     },
     fixedSize<16>, setRefused, prepareNameRequest, nullptr},
    {kAudioUnitProperty_PresentPreset, "PresentPreset",
     [](const UnitFacts&, const Probe&) { return answered(16, true); }, fixedSize<16>, setAccepted,
     nullptr, inspectPreset},
    {kAudioUnitProperty_OfflineRender, "OfflineRender",
     [](const UnitFacts&, const Probe&) { return refused(kInvalidProperty); }, fixedSize<4>,
     setAccepted, nullptr, nullptr},
    {kAudioUnitProperty_ParameterValueFromString, "ParameterValueFromString",
     [](const UnitFacts&, const Probe& p) { return answered(24, false, isGlobal(p)); },
     fixedSize<24>, setRefused, prepareValueFromString, inspectValueFromString},
    {kAudioUnitProperty_AUHostIdentifier, "AUHostIdentifier",
     [](const UnitFacts&, const Probe&) { return refused(kInvalidProperty); }, fixedSize<16>,
     setAccepted, nullptr, nullptr},
    {kInstrumentCount, "InstrumentCount",
     [](const UnitFacts& f, const Probe& p)
     { return f.isInstrument() ? globalOnly(p, 4, false) : refused(kInvalidProperty); },
     fixedSize<4>, setRefused, nullptr, inspectInstrumentCount},
};

} // namespace

// Does not fail for an unknown ID but returns the shared refusing rule. The reference stays valid
// for the whole run, and describe compares its address to tell the two cases apart.
const PropertyRule& propertyRule(AudioUnitPropertyID id)
{
  for (const auto& rule : kRules)
    if (rule.id == id) return rule;
  return kUnanswered;
}

std::vector<AudioUnitPropertyID> sweptPropertyIDs()
{
  std::vector<AudioUnitPropertyID> ids;
  // Covers 65 IDs, 0 to 64, whether or not the table has a rule for them; those without one must
  // be refused.
  for (AudioUnitPropertyID id = 0; id <= 64; ++id)
    ids.push_back(id);
  // Lies far outside the range above, so it is added by hand.
  ids.push_back(kInstrumentCount);
  return ids;
}

std::vector<AudioUnitScope> sweptScopes()
{
  // Group and part have no elements in this unit, so they show how a property treats a scope it
  // has no use for.
  return {kAudioUnitScope_Global, kAudioUnitScope_Input, kAudioUnitScope_Output,
          kAudioUnitScope_Group, kAudioUnitScope_Part};
}

std::vector<AudioUnitElement> sweptElements()
{
  // Element 2 is there to reach past the two labelled inputs, as 0 and 1 alone would not bring out
  // the element error of ElementName.
  return {0, 1, 2};
}

std::string describe(const Probe& probe)
{
  // Indexed by the scope's own number, global being 0 and part 4, so the order must not change. A
  // scope beyond the list is printed as a number, such as "scope 7".
  static const char* const kScopes[] = {"global", "input", "output", "group", "part"};
  const PropertyRule& rule = propertyRule(probe.id);
  // Compares addresses, not names: an ID without a rule is called "property" and told apart by the
  // number that follows. A known one reads like "InstrumentCount (1000) on global element 0".
  const std::string name = &rule == &kUnanswered ? "property" : rule.name;
  const std::string scope = probe.scope < std::size(kScopes)
                                ? kScopes[probe.scope]
                                : "scope " + std::to_string(probe.scope);
  return name + " (" + std::to_string(probe.id) + ") on " + scope + " element " +
         std::to_string(probe.element);
}

} // namespace tovrix::host::validate

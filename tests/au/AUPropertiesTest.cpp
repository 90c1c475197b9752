// The property tables, row by row, and the algorithms behind the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "au/CFAUPreset.h"
#include "tests/au/AUTestHost.h"

namespace
{
// Checks a unit's properties through the host's get, info and set calls, mostly with tables whose
// rows name a property, a scope and the expected answer. In the get tables Prepare writes a
// request into the buffer before the call, and Release afterwards frees the CF objects the answer
// left there. The set tables use a new unit for each row, so no set affects the next. Later tests
// look at the values themselves and at the reference counts of CFAUPreset. kNotWritten is put into
// a size beforehand, to tell an untouched size from a written one.
constexpr UInt32 kNotWritten = 0xDEADu;

std::string Text(CFStringRef str)
{
  char buffer[256] = {};
  if (!str || !CFStringGetCString(str, buffer, sizeof(buffer), kCFStringEncodingUTF8))
  {
    return "<none>";
  }
  return buffer;
}

// The caller owns the string returned and must CFRelease it.
CFStringRef CF(const char* text)
{
  return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// What a get leaves in the buffer that the host owns afterwards.
enum class Owned
{
  Nothing,
  FirstWord,    // a CF object at the start of the data
  ParamInfo,    // the name and unit name of AudioUnitParameterInfo
  PresetName,   // AUPreset's name
  CocoaView,    // the bundle URL and the class name
  RecordString, // the out string of a 24- or 16-byte parameter record
};

// Releases what the get left in the first `kept` bytes (a cut record holds only those).
void Release(Owned owned, unsigned char* data, AudioUnitPropertyID id,
             std::size_t kept = std::numeric_limits<std::size_t>::max())
{
  // Skips a pointer that does not lie wholly inside the kept bytes, since half of one is no
  // object. With AudioUnitParameterInfo cut at 60 bytes, unitName sits at 56 and would end at 64,
  // so it is left alone; cut at 100, both names are released.
  auto releaseAt = [&](std::size_t offset)
  {
    if (offset + sizeof(CFTypeRef) > kept)
    {
      return;
    }
    CFTypeRef ref = nullptr;
    // Copied out bytewise because the buffer is plain bytes, not a typed record.
    std::memcpy(&ref, data + offset, sizeof(ref));
    // CFRelease must not be given null, and null is a normal answer here: an indexed parameter has
    // no unit name, for example.
    if (ref)
    {
      CFRelease(ref);
    }
  };
  switch (owned)
  {
  case Owned::FirstWord:
    releaseAt(0);
    break;
  case Owned::ParamInfo:
    releaseAt(offsetof(AudioUnitParameterInfo, unitName));
    releaseAt(offsetof(AudioUnitParameterInfo, cfNameString));
    break;
  case Owned::PresetName:
    releaseAt(offsetof(AUPreset, presetName));
    break;
  case Owned::CocoaView:
    releaseAt(0);
    releaseAt(8);
    break;
  case Owned::RecordString:
    // The 24-byte record holds the parameter ID, a value pointer at 8 and its string at 16. The
    // name records are 16 bytes, with the string at 8.
    releaseAt(id == kAudioUnitProperty_ParameterStringFromValue ? 16 : 8);
    break;
  case Owned::Nothing:
    break;
  }
}

// Fills the request records of IDs 33, 34, 35 and 38.
void Prepare(AudioUnitPropertyID id, UInt32 param, unsigned char* data)
{
  // Static because the record stores its address, which must still be good when the unit reads it
  // after this function has returned.
  static const AudioUnitParameterValue value = 1.25f;
  switch (id)
  {
  case kAudioUnitProperty_ParameterStringFromValue:
  {
    AudioUnitParameterStringFromValue record{param, &value, nullptr};
    std::memcpy(data, &record, sizeof(record));
    break;
  }
  case kAudioUnitProperty_ParameterIDName:
  case kAudioUnitProperty_ParameterClumpName:
  {
    AudioUnitParameterNameInfo record{param, kAudioUnitParameterName_Full, nullptr};
    std::memcpy(data, &record, sizeof(record));
    break;
  }
  case kAudioUnitProperty_ParameterValueFromString:
  {
    // The string stays the test's: the unit only reads it.
    static CFStringRef mid = CF("mid");
    // The -1 is only a starting value in the field that the unit fills in.
    AudioUnitParameterValueFromString record{param, mid, -1.f};
    std::memcpy(data, &record, sizeof(record));
    break;
  }
  default:
    break;
  }
}

// One call and its expected answer. withData picks the call: true makes a get, false an info
// query. That also decides which fields count, because writable is compared only for info queries,
// while owned and recordParam matter only for gets.
struct GetRow
{
  TestBundle bundle;
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  AudioUnitElement element;
  bool withData;
  // Checked whatever the result is, since some refused calls still report a size: element 2 of
  // property 30 answers 8 together with kBadElem.
  UInt32 size; // kNotWritten: the size is left as it was
  bool writable;
  OSStatus result;
  Owned owned = Owned::Nothing;
  UInt32 recordParam = 0; // for the request records of 33, 34, 35, 38
};

constexpr AudioUnitScope G = kAudioUnitScope_Global, I = kAudioUnitScope_Input,
                         O = kAudioUnitScope_Output, Grp = kAudioUnitScope_Group;
constexpr TestBundle E = TestBundle::Effect, S = TestBundle::Synth;
constexpr OSStatus kOK = noErr, kBadProp = kAudioUnitErr_InvalidProperty,
                   kBadElem = kAudioUnitErr_InvalidElement,
                   kBadValue = kAudioUnitErr_InvalidPropertyValue,
                   kBadParam = kAudioUnitErr_InvalidParameter,
                   kNotInUse = kAudioUnitErr_PropertyNotInUse,
                   kBadScope = kAudioUnitErr_InvalidScope;

// To read a row, take {E, 4, G, 1, true, 104, false, kOK, Owned::ParamInfo}: a get of property 4
// on the effect, global scope, element 1, must succeed, report 104 bytes and leave two names to
// release. The element is not always a bus: for property 4 it is a parameter, and for property 5 a
// selector. Where an ID appears with several scopes, the rows record which scopes are ignored and
// which refused.
const GetRow kGetRows[] = {
    {E, 0, G, 0, false, 8, true, kOK},
    {E, 0, Grp, 3, true, 8, true, kOK, Owned::FirstWord},
    {E, 1, G, 0, false, 16, true, kOK},
    {E, 1, I, 0, true, 16, true, kOK},
    {E, 1, O, 0, false, kNotWritten, false, kBadProp},
    {E, 2, O, 5, true, 8, true, kOK},
    {E, 3, G, 0, true, 8, false, kOK},
    {E, 3, I, 0, true, 0, false, kOK},
    {E, 4, G, 1, true, 104, false, kOK, Owned::ParamInfo},
    {E, 4, I, 1, false, kNotWritten, false, kBadProp},
    {E, 4, G, 2, false, kNotWritten, false, kBadElem},
    {E, 5, Grp, 14, true, 8, false, kOK},
    {E, 5, G, 6, false, 8, false, kOK},
    {E, 5, G, 9, true, kNotWritten, false, kBadElem},
    {E, 8, I, 0, true, 40, true, kOK},
    {E, 8, O, 0, false, 40, true, kOK},
    {E, 8, G, 0, true, 40, true, kOK},
    {E, 8, I, 1, false, kNotWritten, false, kBadProp},
    {E, 8, Grp, 0, true, kNotWritten, false, kBadProp},
    {E, 11, Grp, 0, true, 4, false, kOK},
    {E, 12, G, 0, true, 8, false, kOK},
    {E, 12, I, 0, false, kNotWritten, false, kBadProp},
    {E, 13, G, 0, true, 8, false, kOK},
    {E, 13, O, 0, false, kNotWritten, false, kBadProp},
    {E, 14, G, 0, true, 4, true, kOK},
    {E, 14, I, 0, false, kNotWritten, false, kBadProp},
    {E, 16, G, 1, true, 8, false, kOK, Owned::FirstWord},
    {E, 16, G, 0, true, 0, false, kBadProp}, // no display texts
    {E, 16, G, 2, false, kNotWritten, false, kBadElem},
    {E, 16, I, 1, false, kNotWritten, false, kBadProp},
    {E, 18, Grp, 4, true, 20, false, kOK},
    {S, 18, G, 0, false, kNotWritten, false, kBadProp}, // no editor
    {E, 19, G, 0, false, kNotWritten, false, kBadValue},
    {E, 20, G, 0, true, 8, false, kOK}, // no tail: not writable
    {E, 20, O, 0, false, kNotWritten, false, kBadProp},
    {E, 21, G, 0, true, 4, true, kOK},
    {E, 21, O, 0, false, kNotWritten, false, kBadProp},
    {E, 22, G, 0, true, 4, false, kOK},
    {E, 22, I, 0, false, kNotWritten, false, kBadProp},
    {E, 23, I, 0, false, 16, true, kOK},
    {E, 23, G, 0, true, 16, true, kOK},
    {E, 23, I, 1, false, kNotWritten, false, kBadProp},
    {S, 23, I, 1, false, 16, true, kOK},
    {E, 23, O, 0, false, kNotWritten, false, kBadProp},
    {E, 24, Grp, 7, true, 8, false, kOK, Owned::FirstWord},
    {E, 27, G, 0, false, 40, true, kOK},
    {E, 27, I, 0, false, kNotWritten, false, kBadProp},
    {E, 28, O, 1, true, 16, true, kOK, Owned::PresetName},
    {E, 36, G, 0, true, 16, true, kOK, Owned::PresetName},
    {E, 30, I, 1, true, 8, false, kOK, Owned::FirstWord}, // "aux input", a bus that is not there
    {E, 30, I, 0, false, 8, false, kBadProp},             // no data pointer
    {E, 30, I, 2, true, 8, false, kBadElem},
    {E, 30, O, 0, true, 8, false, kOK, Owned::FirstWord},
    {E, 30, O, 1, true, 8, false, kBadElem},
    {S, 30, O, 1, true, 8, false, kOK, Owned::FirstWord},
    {E, 30, G, 0, true, 8, false, kBadScope},
    {E, 31, Grp, 0, true, 16, false, kOK, Owned::CocoaView},
    {S, 31, G, 0, false, kNotWritten, false, kBadProp},
    {E, 32, O, 0, false, kNotWritten, false, kBadProp}, // an effect with one output bus
    {E, 32, I, 0, true, kNotWritten, false, kBadProp},
    {S, 32, O, 1, false, 4, true, kOK},
    {S, 32, O, 1, true, kNotWritten, false, kOK},
    {S, 32, I, 0, false, 4, true, kOK},
    {S, 32, G, 0, false, kNotWritten, false, kBadProp},
    {E, 33, G, 0, false, 24, false, kOK},
    {E, 33, G, 0, true, 24, false, kOK, Owned::RecordString, 0},
    {E, 33, I, 0, true, 24, false, kOK},
    {E, 33, G, 0, true, 24, false, kBadParam, Owned::Nothing, 2},
    {E, 34, G, 0, true, 16, false, kOK, Owned::RecordString, 1},
    {E, 34, O, 0, true, 16, false, kOK},
    {E, 34, G, 0, true, 16, false, kBadParam, Owned::Nothing, 7},
    {E, 35, G, 0, false, 16, false, kOK},
    {E, 35, G, 0, true, 16, false, kNotInUse, Owned::Nothing, 0},
    {E, 35, G, 0, true, 16, false, kNotInUse, Owned::Nothing, 2}, // beyond the clumps handed out
    {E, 35, I, 0, true, 16, false, kOK},
    {E, 38, G, 0, true, 24, false, kOK, Owned::Nothing, 1},
    {E, 38, I, 0, true, 24, false, kOK},
    {E, 38, G, 0, true, 24, false, kBadParam, Owned::Nothing, 2},
    {S, 1000, G, 0, true, 4, false, kOK},
    {S, 1000, I, 0, false, kNotWritten, false, kBadProp},
    {E, 1000, G, 0, false, kNotWritten, false, kBadProp},
    {E, 6, G, 0, false, kNotWritten, false, kBadProp},
    {E, 26, G, 0, false, kNotWritten, false, kBadProp},
    {E, 29, G, 0, false, kNotWritten, false, kBadProp},
    {E, 37, G, 0, false, kNotWritten, false, kBadProp},
    {E, 39, G, 0, true, kNotWritten, false, kBadProp},
    {E, 46, G, 0, false, kNotWritten, false, kBadProp},
    {E, 999, G, 0, false, kNotWritten, false, kBadProp},
    {E, 1001, G, 0, false, kNotWritten, false, kBadProp},
};

TEST(AUProperties, EveryGetRowAnswersItsSizeWritableFlagAndResult)
{
  // Both units serve all rows, which works because the rows only read and the expected answers do
  // not depend on what was asked before.
  TestUnit effect, synth(TestBundle::Synth);
  for (const GetRow& row : kGetRows)
  {
    const AudioUnit unit = row.bundle == TestBundle::Synth ? synth.Get() : effect.Get();
    SCOPED_TRACE("property " + std::to_string(row.id) + " scope " + std::to_string(row.scope) +
                 " element " + std::to_string(row.element) + (row.withData ? " get" : " info"));
    // In a get this value is also the room declared to the unit, so no answer is cut short in this
    // test. The largest size the table expects is 104 bytes, well within the buffer.
    UInt32 size = kNotWritten;
    if (row.withData)
    {
      // Zeroed so that a pointer the unit did not write reads as null and Release skips it. The
      // alignment suits records that contain pointers.
      alignas(8) std::array<unsigned char, 256> data{};
      Prepare(row.id, row.recordParam, data.data());
      EXPECT_EQ(AudioUnitGetProperty(unit, row.id, row.scope, row.element, data.data(), &size),
                row.result);
      EXPECT_EQ(size, row.size);
      Release(row.owned, data.data(), row.id);
    }
    else
    {
      // Starts at 7, which counts as true below. The refused rows expect false, so the unit has to
      // clear the flag even when it leaves the size untouched.
      Boolean writable = 7;
      EXPECT_EQ(AudioUnitGetPropertyInfo(unit, row.id, row.scope, row.element, &size, &writable),
                row.result);
      EXPECT_EQ(size, row.size);
      EXPECT_EQ(writable != 0, row.writable);
    }
  }
}

// A get into less room than the answer needs. The element is also used as the parameter ID of a
// request record, which is why one field serves both.
struct CutCase
{
  AudioUnitPropertyID id;
  AudioUnitElement element;
  UInt32 declared; // the size the host gives
  OSStatus result;
  Owned owned = Owned::Nothing;
  // False where the kept bytes include all or part of an object pointer, because two gets may hand
  // out different objects for the same answer.
  bool samePrefix = true; // the bytes that fit are those of a whole get (no objects among them)
};

// Makes each get twice, once with ample room and once with the declared size, and compares the two
// buffers.
TEST(AUProperties, AGetWritesNoMoreThanTheSizeTheHostGives)
{
  // The sizes are chosen around field borders. For ParameterIDName the request is 8 bytes, an ID
  // and a length: 12 holds it and cuts the string pointer, while 7 does not hold it and is an
  // error. ParameterValueFromString needs 16 bytes of request, so 20 leaves exactly enough for the
  // float behind it, and 15 fails.
  const CutCase cases[] = {
      {kAudioUnitProperty_ParameterList, 0, 4, kOK},
      {kAudioUnitProperty_ParameterList, 0, 0, kOK},
      {kAudioUnitProperty_ParameterInfo, 1, 16, kOK, Owned::ParamInfo},
      {kAudioUnitProperty_ParameterInfo, 1, 60, kOK, Owned::ParamInfo, false}, // a name cut
      {kAudioUnitProperty_ParameterInfo, 1, 100, kOK, Owned::ParamInfo, false},
      {kAudioUnitProperty_StreamFormat, 0, 12, kOK},
      {kAudioUnitProperty_SupportedNumChannels, 0, 6, kOK},
      {kAudioUnitProperty_FastDispatch, kAudioUnitRenderSelect, 4, kOK},
      {kAudioUnitProperty_SampleRate, 0, 7, kOK},
      {kAudioUnitProperty_ClassInfo, 0, 4, kOK, Owned::FirstWord, false},
      {kAudioUnitProperty_CurrentPreset, 0, 4, kOK, Owned::PresetName},
      {kAudioUnitProperty_ParameterValueStrings, 1, 0, kOK, Owned::FirstWord, false},
      {kAudioUnitProperty_CocoaUI, 0, 8, kOK, Owned::CocoaView, false},
      // A request is read whole or not at all; the answer after it is cut like any record.
      {kAudioUnitProperty_ParameterStringFromValue, 0, 16, kOK, Owned::RecordString},
      {kAudioUnitProperty_ParameterStringFromValue, 0, 12, kAudio_ParamError, Owned::RecordString},
      {kAudioUnitProperty_ParameterIDName, 0, 12, kOK, Owned::RecordString, false},
      {kAudioUnitProperty_ParameterIDName, 0, 7, kAudio_ParamError, Owned::RecordString},
      {kAudioUnitProperty_ParameterValueFromString, 1, 20, kOK},
      {kAudioUnitProperty_ParameterValueFromString, 1, 15, kAudio_ParamError},
  };
  TestUnit unit;
  for (const CutCase& c : cases)
  {
    SCOPED_TRACE("property " + std::to_string(c.id) + " in " + std::to_string(c.declared));
    alignas(8) std::array<unsigned char, 256> whole{}, cut{};
    Prepare(c.id, c.element, whole.data());
    auto wholeSize = static_cast<UInt32>(whole.size());
    ASSERT_EQ(AudioUnitGetProperty(unit, c.id, G, c.element, whole.data(), &wholeSize), kOK);
    // Guards the table itself: a case whose declared size held the whole answer would cut nothing
    // and prove nothing.
    ASSERT_GT(wholeSize, c.declared);

    // The order matters. The pattern goes in first, then the request on top of it, and only then
    // the snapshot, so the snapshot is exactly what the unit was given.
    cut.fill(0xA5);
    Prepare(c.id, c.element, cut.data());
    const auto before = cut;
    UInt32 size = c.declared;
    EXPECT_EQ(AudioUnitGetProperty(unit, c.id, G, c.element, cut.data(), &size), c.result);
    // This holds for the refused requests as well: their size comes back unchanged.
    EXPECT_EQ(size, c.declared); // what was written: all the host gave room for
    // Everything from the declared size to the end must still match the snapshot. For SampleRate
    // with 7 bytes, byte 7 is the first one watched.
    EXPECT_TRUE(std::equal(cut.begin() + c.declared, cut.end(), before.begin() + c.declared))
        << "written past the size given";
    if (c.result == kOK && c.samePrefix)
    {
      EXPECT_TRUE(std::equal(cut.begin(), cut.begin() + c.declared, whole.begin()));
    }
    Release(c.owned, whole.data(), c.id);
    // After a refused get the cut buffer holds only the test's own request and the fill pattern,
    // so there is nothing to release in it.
    if (c.result == kOK)
    {
      // Passing the declared size frees just the pointers that arrived whole. CocoaUI cut at 8
      // bytes leaves the URL to release, but not the class name at offset 8.
      Release(c.owned, cut.data(), c.id, c.declared);
    }
  }

  // A get needs the size to know the room it has.
  Float64 rate = 0;
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_SampleRate, G, 0, &rate, nullptr),
            kAudio_ParamError);
  EXPECT_EQ(rate, 0.0);
}

// The value to set is not part of the row; the switch in the test picks it by ID.
struct SetRow
{
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  OSStatus result;
};

// A global, because CountListener ignores its user data. It has to be reset before each set that
// is counted.
int gListened = 0;
void CountListener(void*, AudioUnit, AudioUnitPropertyID, AudioUnitScope, AudioUnitElement)
{
  ++gListened;
}

// Shows the order by way of the refused rows: a set that ends in kBadProp must still have called
// its listener once, so the call cannot depend on the set succeeding.
TEST(AUProperties, EverySetRowCallsItsListenersFirst)
{
  // Declared outside the loop so that it outlives each unit that the connection row joins to it.
  TestUnit source(TestBundle::Source);
  // Some IDs appear twice, once with a scope that takes the set and once with one that refuses it,
  // such as 1 with the input and the output scope.
  const SetRow rows[] = {
      {0, G, kOK},       {1, I, kOK},       {1, O, kBadProp},  {2, Grp, kOK},
      {8, O, kOK},       {14, G, kOK},      {21, G, kOK},      {23, I, kOK},
      {23, G, kBadProp}, {27, G, kOK},      {27, O, kBadProp}, {28, G, kOK},
      {36, I, kOK},      {37, G, kOK},      {46, G, kOK},      {4, G, kBadProp},
      {12, G, kBadProp}, {19, G, kBadProp}, {20, G, kBadProp}, {999, G, kBadProp},
  };
  int inputs = 0;
  Float64 rate = 48000.0;
  AudioStreamBasicDescription format{};
  UInt32 size = sizeof(format);
  const AURenderCallbackStruct callback{CountingInput, &inputs};
  const HostCallbackInfo callbacks{};
  const UInt32 one = 1, frames = 512;
  const AUPreset preset{1, nullptr};
  CFStringRef hostName = CF("AULab");
  const AUHostIdentifier host{hostName, {0, 0, 0x13, 2}};
  const AudioUnitConnection connection{source, 0, 0};
  for (const SetRow& row : rows)
  {
    SCOPED_TRACE("property " + std::to_string(row.id) + " scope " + std::to_string(row.scope));
    TestUnit unit;
    // Reads the unit's own output format, so the row for property 8 sets a format that the unit
    // already has.
    AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &format,
                         &size);
    CFPropertyListRef state = nullptr;
    UInt32 stateSize = sizeof(state);
    // The saved state belongs to the test. The row for property 0 hands it straight back to the
    // unit, so it may be released only after the set.
    AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, G, 0, &state, &stateSize);
    // The default for the rows the switch does not name: the plain on/off style settings, and the
    // IDs that are refused whatever the data is.
    const void* data = &one;
    switch (row.id)
    {
    case 0:
      data = &state;
      break;
    case 1:
      data = &connection;
      break;
    case 2:
      data = &rate;
      break;
    case 8:
      data = &format;
      break;
    case 14:
      data = &frames;
      break;
    case 23:
      data = &callback;
      break;
    case 27:
      data = &callbacks;
      break;
    case 28:
    case 36:
      data = &preset;
      break;
    case 46:
      data = &host;
      break;
    default:
      break;
    }
    gListened = 0;
    AudioUnitAddPropertyListener(unit, row.id, CountListener, nullptr);
    // All rows declare 40 bytes, the size of the largest records used, those of properties 8 and
    // 27. Sizes that are too short have their own test below.
    EXPECT_EQ(AudioUnitSetProperty(unit, row.id, row.scope, 0, data, 40), row.result);
    EXPECT_EQ(gListened, 1);
    CFRelease(state);
  }
  CFRelease(hostName);
}

// withData false passes a null pointer while the size still claims a full record, so missing data
// and short data can be tried separately.
struct RefusedSetRow
{
  AudioUnitPropertyID id;
  AudioUnitScope scope;
  bool withData;
  UInt32 size;
  UInt32 frames; // the UInt32 at the start of the data
  OSStatus result;
};

// Sets that cannot be carried out change nothing: no hook runs and the block size stays.
TEST(AUProperties, SetsOfUnusableValuesOrRecordsChangeNothing)
{
  // The limit for the block size lies between two neighbouring rows: 65536 frames are accepted and
  // 65537 are refused.
  const RefusedSetRow rows[] = {
      // MaximumFramesPerSlice values found by fuzzing: none, 2^31 and 2^28 frames.
      {14, G, true, 4, 0, kBadValue},
      {14, G, true, 4, 0x80000000u, kBadValue},
      {14, G, true, 4, 0x10000000u, kBadValue},
      {14, G, true, 4, 65537, kBadValue},
      {14, G, true, 4, 65536, kOK},
      {14, G, true, 4, 4096, kOK},
      // Records given without data, or shorter than the set reads.
      {0, G, false, 8, 0, kBadValue},
      {1, G, false, 16, 0, kBadValue},
      {2, G, false, 8, 0, kBadValue},
      {2, G, true, 4, 0, kBadValue},
      {8, O, false, 40, 0, kBadValue},
      {8, O, true, 39, 0, kBadValue},
      {14, G, false, 4, 0, kBadValue},
      {14, G, true, 2, 0, kBadValue},
      {21, G, false, 4, 0, kBadValue},
      {21, G, true, 0, 1, kBadValue},
      {23, I, false, 16, 0, kBadValue},
      {23, I, true, 8, 0, kBadValue},
      {27, G, false, 40, 0, kBadValue},
      {28, G, false, 16, 0, kBadValue},
      {36, G, true, 8, 0, kBadValue},
      {37, G, false, 4, 0, kBadValue},
      {46, G, false, 16, 0, kBadValue},
      {46, G, true, 8, 0, kBadValue},
      // A property that cannot be set answers as always; HostCallbacks takes any leading part.
      {4, G, false, 0, 0, kBadProp},
      {27, G, true, 0, 0, kOK},
  };
  for (const RefusedSetRow& row : rows)
  {
    SCOPED_TRACE("property " + std::to_string(row.id) + " size " + std::to_string(row.size) +
                 " frames " + std::to_string(row.frames));
    TestUnit unit;
    // Gives the unit a known block size, different from every value in the table, so that a change
    // would show.
    ASSERT_EQ(unit.SetMaxFrames(512), kOK);
    // Cleared after the setup, so that the log checked below holds only what the row's own set
    // caused.
    unit.Probe().log.clear();
    // Larger than any size declared in the table, and zero apart from the frame count at its
    // start.
    std::array<unsigned char, 64> data{};
    std::memcpy(data.data(), &row.frames, sizeof(row.frames));
    EXPECT_EQ(AudioUnitSetProperty(unit, row.id, row.scope, 0, row.withData ? data.data() : nullptr,
                                   row.size),
              row.result);
    UInt32 frames = 0, size = sizeof(frames);
    ASSERT_EQ(
        AudioUnitGetProperty(unit, kAudioUnitProperty_MaximumFramesPerSlice, G, 0, &frames, &size),
        kOK);
    const bool accepted = row.result == kOK;
    // Being accepted is not enough to change the block size. HostCallbacks with 0 bytes answers
    // kOK, yet the frames stay 512 and the log stays empty; only an accepted property 14 stores
    // its value and logs "R".
    EXPECT_EQ(frames, accepted && row.id == 14 ? row.frames : 512u);
    EXPECT_EQ(unit.Probe().log, accepted && row.id == 14 ? "R" : "");
  }
}

TEST(AUProperties, ParameterInfoNamesUnitsAndClumps)
{
  TestUnit unit;
  // Moves the gain to a known value first, so that the defaultValue check further down can
  // recognise the current value.
  unit.SetParam(0, 1.5f);
  AudioUnitParameterInfo info{};
  UInt32 size = sizeof(info);
  ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, G, 0, &info, &size),
            noErr);
  EXPECT_EQ(info.flags, 0xC8000010u);
  EXPECT_STREQ(info.name, "Gain");
  EXPECT_EQ(Text(info.cfNameString), "Gain");
  EXPECT_EQ(info.unit, kAudioUnitParameterUnit_CustomUnit);
  EXPECT_EQ(Text(info.unitName), "x");
  EXPECT_EQ(info.minValue, 0.f);
  EXPECT_EQ(info.maxValue, 2.f);
  EXPECT_EQ(info.defaultValue, 1.5f); // the current value, not the default
  EXPECT_EQ(info.clumpID, 0u);
  CFRelease(info.cfNameString);
  CFRelease(info.unitName);

  AudioUnitParameterNameInfo clump{1, kAudioUnitParameterName_Full, nullptr};
  UInt32 clumpSize = sizeof(clump);
  for (int pass = 0; pass < 2; ++pass) // asking twice hands out the same clump
  {
    ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, G, 1, &info, &size),
              noErr);
    // Against parameter 0 the flags gain one bit, 0x00100000, and the clump ID is no longer 0.
    EXPECT_EQ(info.flags, 0xC8100010u);
    EXPECT_EQ(info.unit, kAudioUnitParameterUnit_Indexed);
    // info still held the unit name released above, so null shows that this get wrote the field.
    // It also means only the name string needs releasing in this loop.
    EXPECT_EQ(info.unitName, nullptr);
    EXPECT_EQ(info.clumpID, 1u);
    EXPECT_EQ(info.maxValue, 3.f);
    CFRelease(info.cfNameString);
  }
  // Asked after the info gets that returned clump 1. ID 2, which none of them returned, is not in
  // use.
  ASSERT_EQ(
      AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterClumpName, G, 0, &clump, &clumpSize),
      noErr);
  EXPECT_EQ(Text(clump.outName), "Settings");
  CFRelease(clump.outName);
  clump.inID = 2;
  EXPECT_EQ(
      AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterClumpName, G, 0, &clump, &clumpSize),
      kAudioUnitErr_PropertyNotInUse);
}

// Covers value to text, parameter names at a wanted length, text to value, and the list of display
// texts.
TEST(AUProperties, ParameterTextsBothWays)
{
  TestUnit unit;
  // The case with a null value pointer below asks for the current value, so this is where its
  // "0.50" comes from.
  unit.SetParam(0, 0.5f);
  UInt32 size = 24;
  // The last two are there for their length: the most negative float prints as 43 characters, sign
  // and decimals included, and none of them may be lost.
  const AudioUnitParameterValue gain = 1.234f, mode = 2.f, huge = 1e35f,
                                most = -std::numeric_limits<float>::max();
  struct StringCase
  {
    UInt32 param;
    const AudioUnitParameterValue* value;
    const char* text;
  };
  for (const StringCase& c :
       {StringCase{0, &gain, "1.23"}, StringCase{0, nullptr, "0.50"}, StringCase{1, &mode, "mid"},
        // A value far outside the range keeps every digit.
        StringCase{0, &huge, "100000004091847875962975319375216640.00"},
        StringCase{0, &most, "-340282346638528859811704183484516925440.00"}})
  {
    AudioUnitParameterStringFromValue record{c.param, c.value, nullptr};
    ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterStringFromValue, G, 0, &record,
                                   &size),
              noErr);
    EXPECT_EQ(Text(record.outString), c.text);
    CFRelease(record.outString);
  }

  struct NameCase
  {
    SInt32 length;
    const char* name;
  };
  // The wanted length is a limit, not a fixed width: 2 cuts "Gain" to "Ga", 40 gives it unpadded,
  // 0 gives an empty string, and a negative length means the whole name.
  for (const NameCase& c : {NameCase{2, "Ga"}, NameCase{0, ""}, NameCase{-1, "Gain"},
                            NameCase{-5, "Gain"}, NameCase{40, "Gain"}})
  {
    AudioUnitParameterNameInfo record{0, c.length, nullptr};
    size = sizeof(record);
    ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterIDName, G, 0, &record, &size),
              noErr);
    EXPECT_EQ(Text(record.outName), c.name) << c.length;
    CFRelease(record.outName);
  }

  struct ValueCase
  {
    UInt32 param;
    const char* text;
    float value;
  };
  // Unknown text is handled in two ways. For parameter 1, which has display texts, "loud" matches
  // none of them and the -7 placed in the record stays, although the call succeeds. For parameter
  // 0, "x" is read as a number and gives 0.
  for (const ValueCase& c : {ValueCase{1, "high", 3.f}, ValueCase{1, "loud", -7.f},
                             ValueCase{0, "1.5", 1.5f}, ValueCase{0, "x", 0.f}})
  {
    CFStringRef text = CF(c.text);
    AudioUnitParameterValueFromString record{c.param, text, -7.f};
    size = sizeof(record);
    ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueFromString, G, 0, &record,
                                   &size),
              noErr);
    EXPECT_EQ(record.outValue, c.value) << c.text;
    CFRelease(text);
  }

  CFArrayRef strings = nullptr;
  size = sizeof(strings);
  ASSERT_EQ(
      AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueStrings, G, 1, &strings, &size),
      noErr);
  // The position in the array is the parameter's value: "off" at 0 and "high" at 3, the same value
  // that "high" converts to above.
  ASSERT_EQ(CFArrayGetCount(strings), 4);
  // The strings belong to the array and are only borrowed here; releasing the array is enough.
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(strings, 0))), "off");
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(strings, 3))), "high");
  CFRelease(strings);
}

TEST(AUProperties, ChannelsElementsAndLayouts)
{
  TestUnit effect, synth(TestBundle::Synth);
  AUChannelInfo channels[4] = {};
  UInt32 size = sizeof(channels);
  ASSERT_EQ(
      AudioUnitGetProperty(effect, kAudioUnitProperty_SupportedNumChannels, G, 0, channels, &size),
      noErr);
  // There was room for four entries of 4 bytes each, so 8 bytes back means exactly two channel
  // configurations.
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(channels[0].inChannels, 1);
  EXPECT_EQ(channels[1].outChannels, 2);

  struct CountCase
  {
    AudioUnit unit;
    AudioUnitScope scope;
    UInt32 count;
  };
  for (const CountCase& c :
       {CountCase{effect, G, 1}, CountCase{effect, I, 1}, CountCase{effect, O, 1},
        CountCase{synth, I, 2}, CountCase{synth, O, 2}, CountCase{synth, Grp, 0}})
  {
    // Starts at 99 so that the synth's group count of 0 has to be written to pass.
    UInt32 count = 99;
    size = sizeof(count);
    ASSERT_EQ(
        AudioUnitGetProperty(c.unit, kAudioUnitProperty_ElementCount, c.scope, 0, &count, &size),
        noErr);
    EXPECT_EQ(count, c.count);
  }

  struct NameCase
  {
    AudioUnit unit;
    AudioUnitScope scope;
    AudioUnitElement element;
    const char* name;
  };
  // A name does not prove that a bus exists: the effect names input 1 "aux input", yet its input
  // count above is 1, which covers only input 0.
  for (const NameCase& c : {NameCase{effect, I, 0, "input"}, NameCase{effect, I, 1, "aux input"},
                            NameCase{effect, O, 0, "output"}, NameCase{synth, I, 0, "main input"},
                            NameCase{synth, O, 1, "output 2"}})
  {
    CFStringRef name = nullptr;
    size = sizeof(name);
    ASSERT_EQ(AudioUnitGetProperty(c.unit, kAudioUnitProperty_ElementName, c.scope, c.element,
                                   &name, &size),
              noErr);
    EXPECT_EQ(Text(name), c.name);
    CFRelease(name);
  }

  AudioChannelLayoutTag tag = 0;
  size = sizeof(tag);
  ASSERT_EQ(
      AudioUnitGetProperty(synth, kAudioUnitProperty_SupportedChannelLayoutTags, I, 0, &tag, &size),
      noErr);
  EXPECT_EQ(tag, kAudioChannelLayoutTag_Stereo);

  ComponentDescription view{};
  size = sizeof(view);
  ASSERT_EQ(AudioUnitGetProperty(effect, kAudioUnitProperty_GetUIComponentList, G, 0, &view, &size),
            noErr);
  EXPECT_EQ(view.componentType, FourCC("auvw"));
  EXPECT_EQ(view.componentSubType, FourCC("Tst1"));
  EXPECT_EQ(view.componentManufacturer, FourCC("Tvxt"));
}

TEST(AUProperties, PresetsBypassHostAndView)
{
  TestUnit unit;
  CFArrayRef presets = nullptr;
  UInt32 size = sizeof(presets);
  ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_FactoryPresets, G, 0, &presets, &size),
            noErr);
  ASSERT_EQ(CFArrayGetCount(presets), 2);
  // Points into the array's own record, so it must be read before the array is released, and its
  // name is not released separately.
  const auto* loud = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets, 1));
  EXPECT_EQ(loud->presetNumber, 1);
  EXPECT_EQ(Text(loud->presetName), "Loud");
  CFRelease(presets);

  // The number alone selects the preset; the name may be null in a set. Reading the preset back
  // then gives the full name, which the test has to release.
  AUPreset preset{1, nullptr};
  ASSERT_EQ(
      AudioUnitSetProperty(unit, kAudioUnitProperty_PresentPreset, G, 0, &preset, sizeof(preset)),
      noErr);
  EXPECT_EQ(unit.GetParam(0), 2.f);
  EXPECT_EQ(unit.GetParam(1), 1.f);
  size = sizeof(preset);
  ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_CurrentPreset, G, 0, &preset, &size),
            noErr);
  EXPECT_EQ(preset.presetNumber, 1);
  EXPECT_EQ(Text(preset.presetName), "Loud");
  CFRelease(preset.presetName);

  unit.Probe().log.clear();
  // Bypass goes on and then off, and the log shows each step in turn: "A0R" for switching it on
  // and "A1R" for switching it off.
  for (UInt32 bypass : {1u, 0u})
  {
    ASSERT_EQ(
        AudioUnitSetProperty(unit, kAudioUnitProperty_BypassEffect, G, 0, &bypass, sizeof(bypass)),
        noErr);
    UInt32 read = 9;
    size = sizeof(read);
    AudioUnitGetProperty(unit, kAudioUnitProperty_BypassEffect, G, 0, &read, &size);
    EXPECT_EQ(read, bypass);
  }
  EXPECT_EQ(unit.Probe().log, "A0RA1R");

  // The whole name reaches the host lookup, however many bytes its letters take.
  unit.Probe().log.clear();
  // Four of the letters need more than one byte in UTF-8, so the name has more bytes than
  // characters, and a length counted in characters would cut it short.
  CFStringRef name = CF("Ünïcødé Ardour");
  AUHostIdentifier host{name, {0, 0, 0x13, 2}};
  ASSERT_EQ(
      AudioUnitSetProperty(unit, kAudioUnitProperty_AUHostIdentifier, G, 0, &host, sizeof(host)),
      noErr);
  EXPECT_EQ(unit.Probe().log, "H28:20103");
  CFRelease(name);

  AudioUnitCocoaViewInfo view{};
  size = sizeof(view);
  ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, G, 0, &view, &size), noErr);
  EXPECT_EQ(Text(view.mCocoaAUViewClass[0]), "AUTest_View");
  char path[1024] = {};
  // The URL is turned into a file system path, so the check does not depend on how a URL escapes
  // its characters.
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(view.mCocoaAUViewBundleLocation, true,
                                               reinterpret_cast<UInt8*>(path), sizeof(path)));
  EXPECT_EQ(std::string(path).find("AUTestEffect.component") != std::string::npos, true) << path;
  // The get hands over both objects, so each needs a release of its own.
  CFRelease(view.mCocoaAUViewBundleLocation);
  CFRelease(view.mCocoaAUViewClass[0]);
}

// The writable flag follows the tail: the test effect has none, the test synth 4410 samples.
TEST(AUProperties, TailTimeIsWritableOnlyWithATail)
{
  struct TailCase
  {
    TestBundle bundle;
    bool writable;
    Float64 seconds;
  };
  // At a sample rate of 44100, 4410 samples of tail are 4410 / 44100 = 0.1 seconds.
  for (const TailCase& c : {TailCase{E, false, 0.0}, TailCase{S, true, 0.1}})
  {
    TestUnit unit(c.bundle);
    SCOPED_TRACE(c.bundle == S ? "synth" : "effect");
    UInt32 size = kNotWritten;
    Boolean writable = 7;
    ASSERT_EQ(AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_TailTime, G, 0, &size, &writable),
              noErr);
    EXPECT_EQ(size, sizeof(Float64));
    EXPECT_EQ(writable != 0, c.writable);
    // Starts at -1 so that the effect's answer of 0 seconds must really be written.
    Float64 seconds = -1.0;
    size = sizeof(seconds);
    ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_TailTime, G, 0, &seconds, &size),
              noErr);
    EXPECT_EQ(size, sizeof(Float64));
    EXPECT_DOUBLE_EQ(seconds, c.seconds);
  }
}

TEST(AUPresetKit, RecordsCountReferencesAndDescribeThemselves)
{
  CFStringRef name = CF("Warm");
  // Taken before any preset exists, as the base for the balance check at the end.
  const CFIndex before = CFGetRetainCount(name);
  CFAUPresetRef preset = CFAUPresetCreate(kCFAllocatorDefault, 3, name);
  ASSERT_NE(preset, nullptr);
  // A CFAUPresetRef can be read as an AUPreset, which is how hosts see the entries of a preset
  // array.
  const auto* record = reinterpret_cast<const AUPreset*>(preset);
  EXPECT_EQ(record->presetNumber, 3);
  EXPECT_EQ(Text(record->presetName), "Warm");

  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFAUPresetArrayCallBacks);
  // The array's callbacks take a reference of their own here, so that the preset can outlive the
  // test's release further down.
  CFArrayAppendValue(array, preset);
  CFAUPresetRef same = CFAUPresetCreate(kCFAllocatorDefault, 3, name);
  CFAUPresetRef other = CFAUPresetCreate(kCFAllocatorDefault, 4, name);
  // The two presets are separate objects with the same number and name, so equality goes by
  // content; a different number alone makes them unequal.
  EXPECT_TRUE(kCFAUPresetArrayCallBacks.equal(preset, same));
  EXPECT_FALSE(kCFAUPresetArrayCallBacks.equal(preset, other));
  CFStringRef description = kCFAUPresetArrayCallBacks.copyDescription(preset);
  EXPECT_EQ(Text(description), "AUPreset:\npreset number = 3\npreset name = Warm");
  CFRelease(description);

  // Retain and release must both accept null, unlike CFRetain and CFRelease.
  EXPECT_EQ(CFAUPresetRetain(nullptr), nullptr);
  CFAUPresetRelease(nullptr);
  CFAUPresetRelease(same);
  CFAUPresetRelease(other);
  CFAUPresetRelease(preset); // the array's reference keeps it
  EXPECT_EQ(reinterpret_cast<const AUPreset*>(CFArrayGetValueAtIndex(array, 0))->presetNumber, 3);
  // Drops the last reference to the first preset and with it the preset's hold on the name.
  CFRelease(array);
  // Three presets used the name and all are gone by now. A higher count would mean that one of
  // them leaked its reference, a lower one that a reference was released twice.
  EXPECT_EQ(CFGetRetainCount(name), before);
  CFRelease(name);
}
} // namespace

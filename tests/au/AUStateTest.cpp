// The class-info state: what a host keeps in its projects and hands back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "tests/au/AUTestHost.h"

namespace
{
// Returns a new string the caller owns: release it, or hand it to Put, which does.
CFStringRef CF(const char* text)
{
  return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// Gives the caller an owned dictionary that no unit shares, so a test can edit it freely and must
// release it at the end.
CFMutableDictionaryRef GetState(AudioUnit unit)
{
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                 &state, &size),
            noErr);
  // Through an XML property list and back, as a host keeps .aupreset files.
  CFDataRef xml =
      CFPropertyListCreateData(nullptr, state, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
  // The property getter hands over a reference, so the original goes once its XML copy exists.
  CFRelease(state);
  EXPECT_NE(xml, nullptr);
  CFPropertyListRef read = CFPropertyListCreateWithData(
      nullptr, xml, kCFPropertyListMutableContainersAndLeaves, nullptr, nullptr);
  CFRelease(xml);
  EXPECT_NE(read, nullptr);
  // The cast away from const holds because the list was read with mutable containers; with the
  // immutable option, the edits made through Put and Remove would not be allowed.
  return static_cast<CFMutableDictionaryRef>(const_cast<void*>(read));
}

OSStatus SetState(AudioUnit unit, CFPropertyListRef state)
{
  return AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                              sizeof(state));
}

// Adds the entry or replaces the one under that key, and takes over the caller's reference to
// value. The release comes after the set, when the dictionary holds its own reference, so callers
// can pass a freshly created object and forget it.
void Put(CFMutableDictionaryRef dict, const char* key, CFTypeRef value)
{
  CFStringRef cfKey = CF(key);
  CFDictionarySetValue(dict, cfKey, value);
  CFRelease(cfKey);
  CFRelease(value);
}

void PutInt(CFMutableDictionaryRef dict, const char* key, SInt32 value)
{
  Put(dict, key, CFNumberCreate(nullptr, kCFNumberSInt32Type, &value));
}

void Remove(CFMutableDictionaryRef dict, const char* key)
{
  CFStringRef cfKey = CF(key);
  CFDictionaryRemoveValue(dict, cfKey);
  CFRelease(cfKey);
}

// Data of the test effect's two parameters (gain, mode), with bytes appended.
void PutData(CFMutableDictionaryRef dict, double gain, double mode, int extraBytes = 0)
{
  // Two doubles fill the first 16 bytes and 8 zero bytes remain, so extraBytes may be at most 8;
  // beyond that CFDataCreate would read past the array. With 8, the data looks like a third
  // parameter of value 0.
  UInt8 bytes[24] = {};
  std::memcpy(bytes, &gain, sizeof(gain));
  std::memcpy(bytes + 8, &mode, sizeof(mode));
  Put(dict, "data", CFDataCreate(nullptr, bytes, 16 + extraBytes));
}

// Reads the number of the current preset. The name comes back with a reference owned by the
// caller, hence the release although only the number is wanted.
int Preset(AudioUnit unit)
{
  AUPreset preset{};
  UInt32 size = sizeof(preset);
  AudioUnitGetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                       &size);
  CFRelease(preset.presetName);
  return preset.presetNumber;
}

TEST(AUState, RoundTripThroughAPropertyListRestoresParametersPresetAndControls)
{
  TestUnit saved;
  saved.SetParam(0, 1.7f);
  saved.SetParam(1, 3.f);
  CFMutableDictionaryRef state = GetState(saved);

  SInt32 version = 0;
  CFStringRef versionKey = CF("version");
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(state, versionKey)),
                   kCFNumberSInt32Type, &version);
  CFRelease(versionKey);
  EXPECT_EQ(version, 0x00010203);
  CFStringRef dataKey = CF("data");
  // Two parameters, each stored as an 8-byte double.
  EXPECT_EQ(CFDataGetLength(static_cast<CFDataRef>(CFDictionaryGetValue(state, dataKey))), 16);
  CFRelease(dataKey);

  TestUnit restored;
  // Values pushed into the controls before this point are dropped, so that the count below covers
  // the restore alone.
  restored.Probe().guiValues.clear();
  ASSERT_EQ(SetState(restored, state), noErr);
  EXPECT_FLOAT_EQ(restored.GetParam(0), 1.7f);
  EXPECT_EQ(restored.GetParam(1), 3.f);
  EXPECT_EQ(Preset(restored), 0);
  // The controls are redrawn: after the preset named "-", then after the data.
  const auto& gui = restored.Probe().guiValues;
  // Two passes over two controls: entries 0 and 1 come from the preset, 2 and 3 from the data.
  // Values are normalized, so a gain of 1.7 in 0..2 appears as 0.85.
  ASSERT_EQ(gui.size(), 4u);
  EXPECT_EQ(gui[0].value, 0.5); // gain 1 of 0..2
  EXPECT_FLOAT_EQ(static_cast<float>(gui[2].value), 0.85f);
  EXPECT_EQ(gui[3].paramIdx, 1);
  EXPECT_EQ(gui[3].value, 1.0); // mode 3 of 0..3
  CFRelease(state);
}

// One row of the table: change edits a freshly saved state, and the other fields say what a new
// unit must report after being given it. The label what names the row in a failure message.
struct StateCase
{
  const char* what;
  std::function<void(CFMutableDictionaryRef)> change;
  OSStatus result;
  float gain; // afterwards; the saved state has 0.25, the unit starts at 1, "Loud" is 2
  // The preset number afterwards: 0 is "-", 1 is "Loud". A refused state must leave 0, the number
  // a new unit starts with.
  int preset;
};

// Each row saves the state anew and restores it into a new unit, so no row depends on another.
// Expectations are non-fatal, which lets the remaining rows run after one fails.
TEST(AUState, EveryCheckAndItsOrder)
{
  const OSStatus bad = kAudioUnitErr_InvalidPropertyValue;
  const StateCase cases[] = {
      {"as saved", [](CFMutableDictionaryRef) {}, noErr, 0.25f, 0},
      {"another version", [](CFMutableDictionaryRef d) { PutInt(d, "version", 7); }, noErr, 0.25f,
       0},
      {"no version", [](CFMutableDictionaryRef d) { Remove(d, "version"); }, bad, 1.f, 0},
      {"another plug-in", [](CFMutableDictionaryRef d) { PutInt(d, "subtype", 0x54767831); }, bad,
       1.f, 0},
      {"another type", [](CFMutableDictionaryRef d) { PutInt(d, "type", 0x61756D75); }, bad, 1.f,
       0},
      {"a string for a number",
       [](CFMutableDictionaryRef d) { Put(d, "manufacturer", CF("Tvxt")); }, bad, 1.f, 0},
      {"no name", [](CFMutableDictionaryRef d) { Remove(d, "name"); }, bad, 1.f, 0},
      {"a number for the data",
       [](CFMutableDictionaryRef d)
       {
         // Had the preset been applied and kept, gain would be 2 and the preset 1; the row expects
         // 1 and 0, so a refusal must leave no trace of the name.
         Put(d, "name", CF("Loud"));
         PutInt(d, "data", 5);
       },
       bad, 1.f, 0},
      {"a preset by name, then the data",
       [](CFMutableDictionaryRef d) { Put(d, "name", CF("Loud")); }, noErr, 0.25f, 1},
      {"a name no preset has", [](CFMutableDictionaryRef d) { Put(d, "name", CF("Gone")); }, noErr,
       0.25f, 0},
      {"a name longer than 63 bytes",
       [](CFMutableDictionaryRef d) { Put(d, "name", CF(std::string(80, 'L').c_str())); }, noErr,
       0.25f, 0},
      {"no data after a preset by name",
       [](CFMutableDictionaryRef d)
       {
         Put(d, "name", CF("Loud"));
         Remove(d, "data");
       },
       bad, 1.f, 0},
      {"data too short after a preset by name",
       [](CFMutableDictionaryRef d)
       {
         Put(d, "name", CF("Loud"));
         // Twelve bytes hold the first double and half of the second, so the data runs out at the
         // mode, after a complete gain.
         UInt8 bytes[12] = {};
         Put(d, "data", CFDataCreate(nullptr, bytes, sizeof(bytes)));
       },
       bad, 1.f, 0},
      {"data too short",
       [](CFMutableDictionaryRef d)
       {
         UInt8 bytes[12] = {};
         // The gain is readable in full here. If it were kept when the mode turns out to be cut
         // off, the unit would report 0.5 instead of its initial 1.
         const double gain = 0.5;
         std::memcpy(bytes, &gain, sizeof(gain));
         Put(d, "data", CFDataCreate(nullptr, bytes, sizeof(bytes)));
       },
       bad, 1.f, 0},
      // A longer state (another version's) is read as far as the parameters go, and values
      // outside the ranges are clamped; a value that is no number is refused whole, as data
      // that reads short is.
      {"data one value long", [](CFMutableDictionaryRef d) { PutData(d, 0.5, 1.0, 8); }, noErr,
       0.5f, 0},
      {"a value out of its range", [](CFMutableDictionaryRef d) { PutData(d, 9.0, 1.0); }, noErr,
       2.f, 0},
      {"a NaN in the data",
       [](CFMutableDictionaryRef d) { PutData(d, 0.5, std::numeric_limits<double>::quiet_NaN()); },
       bad, 1.f, 0},
      {"an infinity in the data",
       [](CFMutableDictionaryRef d) { PutData(d, std::numeric_limits<double>::infinity(), 1.0); },
       bad, 1.f, 0},
      {"the range's ends", [](CFMutableDictionaryRef d) { PutData(d, 2.0, 0.0); }, noErr, 2.f, 0},
  };
  // The mode stays at its default here; only the gain differs from a new unit, which makes a
  // restored state distinguishable from an untouched one.
  TestUnit saver;
  saver.SetParam(0, 0.25f);
  for (const StateCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    CFMutableDictionaryRef state = GetState(saver);
    c.change(state);
    TestUnit unit;
    EXPECT_EQ(SetState(unit, state), c.result);
    EXPECT_FLOAT_EQ(unit.GetParam(0), c.gain);
    EXPECT_EQ(Preset(unit), c.preset);
    // The editor shows what the parameter holds, also after a refused state was rolled back.
    const auto& gui = unit.Probe().guiValues;
    // Searched from the end because only the last value pushed into the gain control is what the
    // editor shows. Restoring "Loud" and then the data may push 1.0 first and 0.125 after it.
    const auto shown =
        std::find_if(gui.rbegin(), gui.rend(),
                     [](const TestEffectProbe::GuiValue& v) { return v.paramIdx == 0; });
    if (shown != gui.rend())
    {
      // The gains in the table are exactly representable in binary, so halving them as doubles
      // loses nothing: 0.25 gives 0.125.
      EXPECT_DOUBLE_EQ(shown->value, c.gain / 2.0); // gain of 0..2
    }
    CFRelease(state);
  }

  TestUnit unit;
  // A string is a valid property list by itself, so this isolates the check that the outermost
  // object is a dictionary.
  CFStringRef notADictionary = CF("state");
  EXPECT_EQ(SetState(unit, notADictionary), bad);
  CFRelease(notADictionary);
}
} // namespace

/*
 * Tests how a unit saves and restores its state through ClassInfo and how it selects factory
 * presets. Each test puts a state or preset into an instance and compares what reads back. Most of
 * the bad states come from a good one the unit itself saved: a Damage alters one entry in a
 * mutable copy, so such a case differs from the good state in one place. Snapshot captures what a
 * refusal must leave alone. Settings and noise come from one generator per test, so the order of
 * the draws decides what a given seed tests.
 */
#include "StateChecks.h"

#include "Parameters.h"
#include "Preset.h"
#include "RenderRig.h"
#include "Settings.h"
#include "UnitInfo.h"
#include "au/cf/CFStrings.h"

#include <functional>

namespace tovrix::host::validate
{
namespace
{

// The property's data is the reference itself, so its address and the size of a pointer are
// passed. A null state therefore arrives as a valid address that holds null.
OSStatus setClassInfo(AudioUnit unit, CFPropertyListRef state)
{
  return AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &state,
                              sizeof(state));
}

// The state must be a dictionary. The copy is shallow: it retains the same keys and values, so
// entries may be replaced or removed without touching the original, but a value must not be
// changed in place.
CFRef<CFMutableDictionaryRef> mutableCopy(CFPropertyListRef state)
{
  const auto dict = static_cast<CFDictionaryRef>(state);
  CFRef<CFMutableDictionaryRef> copy(CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  const CFIndex n = CFDictionaryGetCount(dict);
  std::vector<const void*> keys(static_cast<std::size_t>(n));
  std::vector<const void*> values(static_cast<std::size_t>(n));
  CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
  for (CFIndex i = 0; i < n; ++i)
    CFDictionarySetValue(copy.get(), keys[static_cast<std::size_t>(i)],
                         values[static_cast<std::size_t>(i)]);
  return copy;
}

// The dictionary retains both key and value, so the temporary key here and a caller's temporary
// number may be released right after.
void put(CFMutableDictionaryRef dict, const char* key, CFTypeRef value)
{
  CFDictionarySetValue(dict, makeCFString(key).get(), value);
}

CFRef<CFNumberRef> makeNumber(SInt32 n)
{
  return CFRef<CFNumberRef>(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &n));
}

// A missing key reads as 0; an entry that is there must be a CFNumber.
SInt32 numberIn(CFPropertyListRef state, const char* key)
{
  SInt32 n = 0;
  const auto value =
      CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), makeCFString(key).get());
  if (value) CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberSInt32Type, &n);
  return n;
}

// The result is borrowed from the state, so the state must be kept alive while it is used. It is
// null when there is no data entry.
CFDataRef dataIn(CFPropertyListRef state)
{
  return static_cast<CFDataRef>(
      CFDictionaryGetValue(static_cast<CFDictionaryRef>(state), makeCFString("data").get()));
}

// A copy of the state with one entry changed or taken out.
using Damage = std::function<void(CFMutableDictionaryRef, CFPropertyListRef good)>;

CFRef<CFPropertyListRef> damaged(CFPropertyListRef good, const Damage& damage)
{
  auto copy = mutableCopy(good);
  damage(copy.get(), good);
  return CFRef<CFPropertyListRef>::retain(copy.get());
}

// One more than the good state's number: a version of 3 becomes 4. The entry keeps its type, so
// only its value is different.
Damage otherNumber(const char* key)
{
  return [key](CFMutableDictionaryRef d, CFPropertyListRef good)
  { put(d, key, makeNumber(numberIn(good, key) + 1).get()); };
}

Damage without(const char* key)
{
  return [key](CFMutableDictionaryRef d, CFPropertyListRef)
  { CFDictionaryRemoveValue(d, makeCFString(key).get()); };
}

// The text is made of digits, so a reader that turned strings into numbers would still find one;
// only the type is wrong.
Damage textFor(const char* key)
{
  return [key](CFMutableDictionaryRef d, CFPropertyListRef) { put(d, key, CFSTR("12")); };
}

// keep maps the good length to the new one and must not exceed it, as the bytes are copied from
// the good data. Of 101 bytes, half keeps 50 and one byte short keeps 100. With no data the length
// is 0, one byte short gives -1, and the clamp turns that into an empty block.
Damage dataCut(CFIndex (*keep)(CFIndex length))
{
  return [keep](CFMutableDictionaryRef d, CFPropertyListRef good)
  {
    const CFDataRef data = dataIn(good);
    const CFIndex length = data ? CFDataGetLength(data) : 0;
    CFRef<CFDataRef> cut(CFDataCreate(kCFAllocatorDefault, data ? CFDataGetBytePtr(data) : nullptr,
                                      std::max<CFIndex>(0, keep(length))));
    put(d, "data", cut.get());
  };
}

// What a refused restore must leave as it was: every value, the present preset and the state.
struct Snapshot
{
  std::vector<float> values;
  // Stays -1 when the present preset cannot be read.
  SInt32 preset = -1;
  std::vector<UInt8> data;

  static Snapshot of(AudioUnit unit, const Parameters& params)
  {
    Snapshot s{currentValues(params), -1, {}};
    AUPreset preset{};
    UInt32 size = sizeof(preset);
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0,
                             &preset, &size) == noErr)
    {
      s.preset = preset.presetNumber;
      if (preset.presetName) CFRelease(preset.presetName);
    }
    const auto state = copyClassInfo(unit);
    // The bytes are copied out because the reference to the dictionary is given up on return.
    // Without a data entry they stay empty.
    if (const CFDataRef data = dataIn(state.get()))
      s.data.assign(CFDataGetBytePtr(data), CFDataGetBytePtr(data) + CFDataGetLength(data));
    return s;
  }
  // Values compare exactly, with no tolerance; a NaN among them would make a snapshot differ even
  // from itself.
  bool operator==(const Snapshot&) const = default;
};

void expectValues(Check& check, const std::vector<float>& actual,
                  const std::vector<float>& expected, const Parameters& params,
                  const std::string& what)
{
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
    check.expect(actual[i] == expected[i], what + ": " + params.all()[i].name + " is " +
                                               formatValue(actual[i]) + ", saved " +
                                               formatValue(expected[i]));
}

// Runs the unit at 48000 Hz in blocks of 512, so an input of 16384 frames takes 32 render calls.
// The input needs at least one channel, as the first one gives the length.
Signal renderFresh(AudioUnit unit, const UnitFacts& facts, const Signal& input)
{
  const auto [inputs, outputs] = facts.widestConfiguration();
  RenderRig rig(unit, {48000.0, inputs, outputs, 512}, input);
  return rig.render(input.front().size(), 512);
}

} // namespace

void checkStateRoundTrip(Check& check, const Session& session)
{
  const UnitFacts facts = FreshUnit(session).facts;
  auto random = session.random("state round trip");

  const UnitInstance saved(session.bundlePath, session.door);
  Parameters savedParams(saved.unit());
  randomSettings(savedParams, random);
  // Read back rather than noted while drawing, so the comparison is with what the saved instance
  // reports, including any rounding of its own.
  const std::vector<float> values = currentValues(savedParams);
  const auto state = copyClassInfo(saved.unit());

  check.step("restoring into a fresh instance");
  const UnitInstance restored(session.bundlePath, session.door);
  const Parameters restoredParams(restored.unit());
  const OSStatus r = setClassInfo(restored.unit(), state.get());
  check.expect(r == noErr, "restoring the saved state answered " + answerText(r));
  expectValues(check, currentValues(restoredParams), values, restoredParams,
               "restored into a fresh instance");

  check.step("rendering the saved and the restored instance");
  // Both instances get the same noise and each renders it once here, in the same block size, so a
  // difference points to something the restore did not carry over.
  const Signal input = noise(random, facts.widestConfiguration().first, 16384);
  expectIdentical(check, renderFresh(restored.unit(), facts, input),
                  renderFresh(saved.unit(), facts, input),
                  "the restored instance against the one saved from");

  // Over other settings, after a trip through an XML property list as an .aupreset keeps it,
  // and with another version number (which is not compared).
  check.step("restoring over other settings, through XML, with another version");
  const UnitInstance other(session.bundlePath, session.door);
  Parameters otherParams(other.unit());
  // With its own random settings in place first, a parameter that the restore skipped would keep
  // its old value and show up in the comparison.
  randomSettings(otherParams, random);
  CFRef<CFDataRef> xml(CFPropertyListCreateData(kCFAllocatorDefault, state.get(),
                                                kCFPropertyListXMLFormat_v1_0, 0, nullptr));
  CFRef<CFPropertyListRef> reread(CFPropertyListCreateWithData(
      kCFAllocatorDefault, xml.get(), kCFPropertyListImmutable, nullptr, nullptr));
  // expect answers false for a null reread, which keeps it from being copied as a dictionary
  // below.
  if (check.expect(reread.get() != nullptr, "the saved state is no XML property list"))
  {
    const auto versioned = damaged(reread.get(), otherNumber("version"));
    const OSStatus v = setClassInfo(other.unit(), versioned.get());
    check.expect(v == noErr,
                 "a state with another version answered " + answerText(v) + ", documented 0");
    expectValues(check, currentValues(otherParams), values, otherParams,
                 "restored over other settings");
  }
}

void checkStateRefusals(Check& check, const Session& session)
{
  const UnitInstance instance(session.bundlePath, session.door);
  const AudioUnit unit = instance.unit();
  Parameters params(unit);
  auto random = session.random("state refusals");
  // Saved before the settings are randomised, so the good state holds the fresh instance's values
  // and not the present ones. If a damaged copy were taken in after all, parameters would move
  // back and the snapshots would differ.
  const auto good = copyClassInfo(unit);
  randomSettings(params, random);
  const Snapshot before = Snapshot::of(unit, params);

  const struct
  {
    const char* what;
    Damage damage;
  } cases[] = {
      {"a subtype of another component", otherNumber("subtype")},
      {"a type of another component", otherNumber("type")},
      {"a manufacturer of another component", otherNumber("manufacturer")},
      {"no version", without("version")},
      {"no type", without("type")},
      {"no subtype", without("subtype")},
      {"no manufacturer", without("manufacturer")},
      {"no name", without("name")},
      {"no data", without("data")},
      {"data cut to half", dataCut([](CFIndex n) { return n / 2; })},
      {"data one byte short", dataCut([](CFIndex n) { return n - 1; })},
      {"empty data", dataCut([](CFIndex) { return CFIndex{0}; })},
      {"data as text", textFor("data")},
      {"the name as a number",
       [](CFMutableDictionaryRef d, CFPropertyListRef) { put(d, "name", makeNumber(1).get()); }},
      {"the version as text", textFor("version")},
      {"the subtype as text", textFor("subtype")},
  };
  const auto expectRefused = [&](const std::string& what, CFPropertyListRef state)
  {
    check.step("restoring a state with " + what);
    const OSStatus r = setClassInfo(unit, state);
    check.expect(r == kAudioUnitErr_InvalidPropertyValue,
                 "a state with " + what + ": answered " + answerText(r) + ", documented " +
                     answerText(kAudioUnitErr_InvalidPropertyValue));
    const Snapshot after = Snapshot::of(unit, params);
    // The message names the first part that differs: values, then preset. The saved data is what
    // remains when both of those match.
    check.expect(after == before, "a state with " + what + " changed " +
                                      (after.values != before.values   ? "parameter values"
                                       : after.preset != before.preset ? "the present preset"
                                                                       : "the saved state"));
    // Each case starts from the same settings, whatever the one before did.
    for (std::size_t i = 0; i < params.all().size(); ++i)
      params.set(params.all()[i], before.values[i]);
  };
  // Each damage starts from a new copy of the good state, so changes do not add up from case to
  // case. The temporary copy lives until expectRefused returns.
  for (const auto& c : cases)
    expectRefused(c.what, damaged(good.get(), c.damage).get());

  CFRef<CFMutableDictionaryRef> empty(CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  expectRefused("nothing in the dictionary", empty.get());
  const void* one = CFSTR("state");
  CFRef<CFArrayRef> array(CFArrayCreate(kCFAllocatorDefault, &one, 1, &kCFTypeArrayCallBacks));
  expectRefused("an array for the dictionary", array.get());
  expectRefused("a string for the dictionary", CFSTR("state"));
  expectRefused("no dictionary at all", nullptr);
}

void checkFactoryPresets(Check& check, const Session& session)
{
  auto random = session.random("factory presets");
  // A name's index serves as the preset's number below, so the presets are expected to be numbered
  // from 0 without gaps.
  const std::vector<std::string> names = factoryPresetNames(FreshUnit(session).unit());
  for (std::size_t i = 0; i < names.size(); ++i)
  {
    check.expect(!names[i].empty(), "factory preset " + std::to_string(i) + " has no name");
    const auto number = static_cast<SInt32>(i);
    const std::string what = "preset " + std::to_string(i) + " \"" + names[i] + "\"";

    // Selected through CurrentPreset from one set of random settings...
    check.step("selecting " + what);
    const UnitInstance first(session.bundlePath, session.door);
    Parameters firstParams(first.unit());
    randomSettings(firstParams, random);
    const auto name = makeCFString(names[i]);
    const AUPreset choice{number, name.get()};
    OSStatus r = AudioUnitSetProperty(first.unit(), kAudioUnitProperty_CurrentPreset,
                                      kAudioUnitScope_Global, 0, &choice, sizeof(choice));
    check.expect(r == noErr, "selecting " + what + " answered " + answerText(r));
    AUPreset present{};
    UInt32 size = sizeof(present);
    r = AudioUnitGetProperty(first.unit(), kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global,
                             0, &present, &size);
    // Takes over the reference that came with the name, which would otherwise leak on each turn of
    // the loop.
    CFRef<CFStringRef> presentName(present.presetName);
    check.expect(
        r == noErr && present.presetNumber == number && toString(presentName.get()) == names[i],
        "after selecting " + what + " the present preset is " +
            std::to_string(present.presetNumber) + " \"" + toString(presentName.get()) + "\"");
    const auto state = copyClassInfo(first.unit());
    check.expect(presetName(state.get()) == names[i], "after selecting " + what +
                                                          " the saved state names \"" +
                                                          presetName(state.get()) + "\"");
    const std::vector<float> values = currentValues(firstParams);

    // ... and through PresentPreset from others: the same values.
    const UnitInstance second(session.bundlePath, session.door);
    Parameters secondParams(second.unit());
    // The second unit starts from a draw of its own. A preset that set only some parameters would
    // leave the rest at the two units' different random values, and expectValues would name them.
    randomSettings(secondParams, random);
    const AUPreset byNumber{number, nullptr};
    r = AudioUnitSetProperty(second.unit(), kAudioUnitProperty_PresentPreset,
                             kAudioUnitScope_Global, 0, &byNumber, sizeof(byNumber));
    check.expect(r == noErr,
                 "selecting " + what + " through PresentPreset answered " + answerText(r));
    expectValues(check, currentValues(secondParams), values, secondParams,
                 what + " selected from other settings");
  }

  // A preset number the unit does not have is answered 0 and changes nothing.
  const UnitInstance instance(session.bundlePath, session.door);
  Parameters params(instance.unit());
  randomSettings(params, random);
  // These are the numbers just outside the list at either end: with 8 presets 8 and -1, with none
  // 0 and -1.
  for (const SInt32 number : {static_cast<SInt32>(names.size()), -1})
  {
    check.step("selecting preset " + std::to_string(number));
    // Read anew for each number, so a change made by the first is not counted against the second.
    const std::vector<float> before = currentValues(params);
    const AUPreset missing{number, nullptr};
    const OSStatus r = AudioUnitSetProperty(instance.unit(), kAudioUnitProperty_CurrentPreset,
                                            kAudioUnitScope_Global, 0, &missing, sizeof(missing));
    check.expect(r == noErr, "selecting preset " + std::to_string(number) + " answered " +
                                 answerText(r) + ", documented 0");
    expectValues(check, currentValues(params), before, params,
                 "after selecting preset " + std::to_string(number));
  }
  check.note(std::to_string(names.size()) +
             (names.size() == 1 ? " factory preset" : " factory presets"));
}

} // namespace tovrix::host::validate

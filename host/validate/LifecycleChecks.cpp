/*
 * Opens the unit ten times in a row to time it and watch the heap, then asks a single open
 * instance which selectors it answers. What counts as an answered selector depends on the door the
 * instance came through, so the expected set is chosen once and the same sweep serves both doors.
 * The lifecycle calls at the end run on that same instance and build on each other's state, so
 * their order is part of the check.
 */
#include "LifecycleChecks.h"

#include "HeapUsage.h"
#include "Report.h"
#include "UnitInstance.h"

#include <chrono>
#include <cstdio>
#include <set>

namespace tovrix::host::validate
{
namespace
{

// Must stay at 2 or more: the warm average divides by kOpenings - 1.
constexpr int kOpenings = 10;

// Two decimals are kept, so 3.14159 becomes "3.14 ms".
std::string milliseconds(double ms)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f ms", ms);
  return text;
}

// The selectors the can-do selector answers 1 for; every other value answers 0.
const std::set<SInt16> kSelectorsDone = {kAudioUnitInitializeSelect,
                                         kAudioUnitUninitializeSelect,
                                         kAudioUnitGetPropertyInfoSelect,
                                         kAudioUnitGetPropertySelect,
                                         kAudioUnitSetPropertySelect,
                                         kAudioUnitGetParameterSelect,
                                         kAudioUnitSetParameterSelect,
                                         kAudioUnitResetSelect,
                                         kAudioUnitAddPropertyListenerSelect,
                                         kAudioUnitRemovePropertyListenerSelect,
                                         kAudioUnitRenderSelect,
                                         kAudioUnitAddRenderNotifySelect,
                                         kAudioUnitRemoveRenderNotifySelect,
                                         kAudioUnitScheduleParametersSelect};

// The selectors a plug-in interface hands out methods for: those the entry answers, the
// music-device ones among them.
std::set<SInt16> methodsLookedUp()
{
  // Works on a copy, so the set the can-do check uses stays as it is.
  std::set<SInt16> selectors = kSelectorsDone;
  selectors.insert(kAudioUnitRemovePropertyListenerWithUserDataSelect);
  // Both ends are included, and the loop relies on the music-device selectors having consecutive
  // values.
  for (SInt16 s = kMusicDeviceMIDIEventSelect; s <= kMusicDeviceStopNoteSelect; ++s)
    selectors.insert(s);
  return selectors;
}

// Selectors the entry has no answer for.
constexpr SInt16 kUnknownSelectors[] = {0, 8, 12, 13, 0x107, 0x200, 0x7FFF};

// Calls the entry with a selector that takes no arguments, as the component glue would.
ComponentResult callBare(AudioUnit unit, SInt16 selector)
{
  // The selector has no arguments of its own, so paramSize is 0 and the one slot filled is the
  // instance.
  ComponentParameters params{};
  params.what = selector;
  params.paramSize = 0;
  params.params[0] = reinterpret_cast<long>(unit);
  return CallComponentDispatch(&params);
}

} // namespace

void checkOpenClose(Check& check, const Session& session)
{
  using Clock = std::chrono::steady_clock;
  // The first opening also pays for loading the bundle, so its time is kept out of the warm sum.
  double coldMs = 0;
  double warmMs = 0;
  HeapRecord heap(kOpenings);
  for (int i = 0; i < kOpenings; ++i)
  {
    check.step("opening and closing the unit, time " + std::to_string(i + 1));
    // The clock runs from before the instance is built until the inner block has destroyed it, so
    // closing is timed as well.
    const auto start = Clock::now();
    {
      const UnitInstance instance(session.bundlePath, session.door);
      check.expect(AudioUnitInitialize(instance.unit()) == noErr,
                   "opening " + std::to_string(i + 1) + ": initialize refused");
      check.expect(AudioUnitUninitialize(instance.unit()) == noErr,
                   "opening " + std::to_string(i + 1) + ": uninitialize refused");
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    (i == 0 ? coldMs : warmMs) += ms;
    // Marked after the instance is gone; inside the block its live memory would count as growth.
    heap.mark();
  }
  check.expect(!heap.leaks(), "opening and closing: " + heap.describe());
  check.note("cold open and close " + milliseconds(coldMs) + ", warm " +
             milliseconds(warmMs / (kOpenings - 1)) + " on average; " + heap.describe());
}

void checkSelectors(Check& check, const Session& session)
{
  const UnitInstance instance(session.bundlePath, session.door);
  const AudioUnit unit = instance.unit();

  // Through the AudioComponent calls a selector is answered when Lookup hands out a method for
  // it; through the Component Manager the can-do selector says so, and the rest are refused.
  const bool lookup = instance.throughFactory();
  const std::set<SInt16> answered = lookup ? methodsLookedUp() : kSelectorsDone;
  // Runs through both ends, -8 to 288. The negative values are in neither set, so 0 is expected
  // for them.
  for (int selector = -8; selector <= 0x120; ++selector)
  {
    const auto s = static_cast<SInt16>(selector);
    const long expected = answered.count(s) ? 1 : 0;
    const long answer =
        lookup ? AudioComponentInstanceCanDo(unit, s) : ComponentFunctionImplemented(unit, s);
    check.expect(answer == expected, std::string(lookup ? "Lookup" : "can-do") + " for selector " +
                                         std::to_string(selector) + " answered " +
                                         std::to_string(answer) + ", documented " +
                                         std::to_string(expected));
  }
  for (const SInt16 s : kUnknownSelectors)
  {
    // Raw selectors can be sent through the Component Manager's dispatcher alone, so with Lookup
    // the loop ends before its first call.
    if (lookup) break;
    check.step("selector " + std::to_string(s));
    const ComponentResult r = callBare(unit, s);
    check.expect(r == badComponentSelector, "selector " + std::to_string(s) + " answered " +
                                                answerText(r) + ", documented " +
                                                answerText(badComponentSelector));
  }

  // A wrong answer is recorded and the sequence goes on, so the later calls still run.
  const auto expectNoErr = [&](OSStatus r, const std::string& what)
  { check.expect(r == noErr, what + " answered " + answerText(r) + ", documented 0"); };
  // Nothing has initialized this instance yet, which is what makes this the uninitialize-first
  // case. Moving it below the next line would lose that case.
  expectNoErr(AudioUnitUninitialize(unit), "uninitialize before initialize");
  expectNoErr(AudioUnitInitialize(unit), "initialize");
  expectNoErr(AudioUnitInitialize(unit), "a second initialize");
  expectNoErr(AudioUnitReset(unit, kAudioUnitScope_Global, 0), "reset while initialized");
  expectNoErr(AudioUnitUninitialize(unit), "uninitialize");
  expectNoErr(AudioUnitUninitialize(unit), "a second uninitialize");
  // The unit is uninitialized again here, and element 7 need not exist: reset is expected to
  // answer 0 regardless.
  expectNoErr(AudioUnitReset(unit, kAudioUnitScope_Output, 7), "reset on any scope and element");
}

} // namespace tovrix::host::validate

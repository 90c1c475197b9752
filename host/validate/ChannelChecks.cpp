/*
 * Tests which channel counts a unit takes and which it refuses, measured against the
 * configurations the unit itself lists. The facts come from one first instance; every trial after
 * that opens its own, so a format set or refused in one trial does not carry over to the next.
 * Listed pairs are rendered through a RenderRig. The refusals set the stream formats directly,
 * because there the status code itself is under test, and each runs only where the unit's list
 * makes a refusal due.
 */
#include "ChannelChecks.h"

#include "HostError.h"
#include "RenderRig.h"

#include <set>
#include <utility>

namespace tovrix::host::validate
{
namespace
{

using Configuration = std::pair<UInt32, UInt32>;

std::string describe(const Configuration& c)
{
  return std::to_string(c.first) + " in, " + std::to_string(c.second) + " out";
}

// A listed channel count; "any" (-1) stands for every count.
bool fits(int listedCount, UInt32 channels)
{
  return listedCount < 0 || static_cast<UInt32>(listedCount) == channels;
}

// With {-1, 2} listed, the input side gives 1 and 2 and the output side 2, so 1 in, 2 out and 2
// in, 2 out are both tried.
std::set<UInt32> countsFor(int listedCount)
{
  return listedCount < 0 ? std::set<UInt32>{1, 2}
                         : std::set<UInt32>{static_cast<UInt32>(listedCount)};
}

// The configurations the unit lists, with "any" tried as mono and as stereo.
std::set<Configuration> supported(const UnitFacts& facts)
{
  // A set, because entries can overlap once "any" is expanded: {-1, 2} and {2, 2} both give 2 in,
  // 2 out, which is then tried once.
  std::set<Configuration> all;
  for (const auto& [in, out] : facts.configurations)
    for (const UInt32 i : countsFor(in))
      for (const UInt32 o : countsFor(out))
        all.insert({i, o});
  return all;
}

// Whether some configuration has this many channels on the one side.
bool listedOnSide(const UnitFacts& facts, UInt32 channels, bool input)
{
  for (const auto& [in, out] : facts.configurations)
    if (fits(input ? in : out, channels)) return true;
  return false;
}

// Both sides must fit the same entry. With {1, 1} and {2, 2} listed, one in and two out each pass
// listedOnSide, yet the pair fails here.
bool listed(const UnitFacts& facts, const Configuration& c)
{
  for (const auto& [in, out] : facts.configurations)
    if (fits(in, c.first) && fits(out, c.second)) return true;
  return false;
}

OSStatus setChannels(AudioUnit unit, AudioUnitScope scope, UInt32 channels)
{
  const auto format = floatStreamFormat(48000.0, channels);
  return AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, scope, 0, &format,
                              sizeof(format));
}

UInt32 reportedChannels(AudioUnit unit, AudioUnitScope scope)
{
  // Zeroed first, so a call that writes nothing reads as 0 channels.
  AudioStreamBasicDescription format{};
  UInt32 size = sizeof(format);
  AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, scope, 0, &format, &size);
  return format.mChannelsPerFrame;
}

} // namespace

void checkChannelConfigurations(Check& check, const Session& session)
{
  // The facts are copied out, since the FreshUnit is a temporary that ends with this statement.
  const UnitFacts facts = FreshUnit(session).facts;
  auto random = session.random("channels");

  for (const auto& c : supported(facts))
  {
    check.step("initializing and rendering " + describe(c));
    const UnitInstance instance(session.bundlePath, session.door);
    const Signal input = noise(random, c.first, 1024);
    // Caught for each pair, so one that is refused becomes a failure under its own name and the
    // remaining pairs are still tried. The rig lives inside the block and so is destroyed before
    // the instance it renders.
    try
    {
      RenderRig rig(instance.unit(), {48000.0, c.first, c.second, 512}, input);
      check.expect(reportedChannels(instance.unit(), kAudioUnitScope_Input) == c.first &&
                       reportedChannels(instance.unit(), kAudioUnitScope_Output) == c.second,
                   describe(c) + ": the stream formats do not report the channels set");
      expectClean(check, rig.render(1024, 512), describe(c) + ": the output");
    }
    catch (const HostError& e)
    {
      check.fail(describe(c) + ": " + e.what());
    }
  }

  // Three channels on a side the unit does not list: the format is refused and the bus then
  // reports no channels.
  for (const AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
  {
    const bool input = scope == kAudioUnitScope_Input;
    // An "any" entry fits 3 as well, so such a side is skipped, and so is a side without a bus.
    if (listedOnSide(facts, 3, input) || (input ? facts.inputBuses : facts.outputBuses) == 0)
      continue;
    const std::string side = input ? "input" : "output";
    check.step("three " + side + " channels");
    const UnitInstance instance(session.bundlePath, session.door);
    const OSStatus r = setChannels(instance.unit(), scope, 3);
    check.expect(r == kAudioUnitErr_InvalidProperty, "3 " + side + " channels: answered " +
                                                         answerText(r) + ", documented " +
                                                         answerText(kAudioUnitErr_InvalidProperty));
    const UInt32 reported = reportedChannels(instance.unit(), scope);
    check.expect(reported == 0, "after refusing 3 " + side + " channels the bus reports " +
                                    std::to_string(reported) + ", documented 0");
  }

  // One in, two out: each side alone is legal before initialization, together they are not.
  const Configuration crossed{1, 2};
  // A unit listing {1, 1} and {2, 2} is tried here. One listing only {2, 2} is not, because one
  // input is then already illegal on its own side.
  if (!listed(facts, crossed) && listedOnSide(facts, 1, true) && listedOnSide(facts, 2, false))
  {
    check.step("initializing " + describe(crossed));
    const UnitInstance instance(session.bundlePath, session.door);
    const AudioUnit unit = instance.unit();
    check.expect(setChannels(unit, kAudioUnitScope_Input, 1) == noErr,
                 "1 input channel refused before initialization");
    check.expect(setChannels(unit, kAudioUnitScope_Output, 2) == noErr,
                 "2 output channels refused before initialization");
    // Only now are both counts judged together, so the refusal belongs to this call and not to the
    // two before it.
    const OSStatus r = AudioUnitInitialize(unit);
    check.expect(r == badComponentSelector, describe(crossed) + ": initialize answered " +
                                                answerText(r) + ", documented " +
                                                answerText(badComponentSelector));
  }

  // Once initialized with two out, one in no longer fits.
  if (!listed(facts, crossed) && listed(facts, {2, 2}))
  {
    check.step("one input channel after initializing with two out");
    const UnitInstance instance(session.bundlePath, session.door);
    const AudioUnit unit = instance.unit();
    // The order matters: both formats have to be in place before initializing, and the first
    // failure keeps the later calls from running.
    check.expect(setChannels(unit, kAudioUnitScope_Input, 2) == noErr &&
                     setChannels(unit, kAudioUnitScope_Output, 2) == noErr &&
                     AudioUnitInitialize(unit) == noErr,
                 "2 in, 2 out did not initialize");
    // The two outputs are now in force, so this asks for the unlisted 1 in, 2 out. A unit that
    // also lists {1, 1} still has to refuse.
    const OSStatus late = setChannels(unit, kAudioUnitScope_Input, 1);
    check.expect(late == kAudioUnitErr_InvalidProperty,
                 "1 input channel after initializing with 2 out: answered " + answerText(late) +
                     ", documented " + answerText(kAudioUnitErr_InvalidProperty));
  }
}

} // namespace tovrix::host::validate

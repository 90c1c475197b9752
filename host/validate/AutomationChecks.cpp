/*
 * Checks that the output stays clean and repeatable while parameters move, and that bypassed
 * blocks return the input. The automation check renders the same noise on two new instances with
 * one seed and compares the results. The bypass check hands one shared routine different ways of
 * switching: first the BypassEffect property, then the unit's own bypass parameter if there is
 * one. Random choices come from the session's generators or from a seed drawn from one of them.
 */
#include "AutomationChecks.h"

#include "Parameters.h"
#include "RenderRig.h"
#include "Settings.h"

#include <cmath>
#include <functional>
#include <limits>

namespace tovrix::host::validate
{
namespace
{

constexpr UInt32 kAutomationBlock = 32;
constexpr UInt32 kBypassBlock = 256;
// Bypass switches every this many blocks.
constexpr std::size_t kBlocksPerSwitch = 3;

// Renders one second of noise at 48 kHz on a fresh instance, with random parameter changes
// before every block of 32 frames; the changes follow the generator seeded with `seed`.
Signal renderAutomated(const Session& session, const UnitFacts& facts, const Signal& input,
                       std::uint64_t seed)
{
  const UnitInstance instance(session.bundlePath, session.door);
  const AudioUnit unit = instance.unit();
  const Parameters params(unit);
  const auto [inputs, outputs] = facts.widestConfiguration();
  RenderRig rig(unit, {48000.0, inputs, outputs, 512}, input);
  std::mt19937_64 random(seed);
  const auto& all = params.all();
  // Kept outside the lambda so that the rotation through the three ways of setting a parameter
  // carries on from block to block instead of starting over.
  std::size_t way = 0;
  const auto change = [&](std::size_t)
  {
    const int changes = std::uniform_int_distribution<int>(1, 3)(random);
    // The test for an empty list also protects the draw below, where size() - 1 would wrap around
    // at zero.
    for (int c = 0; c < changes && !all.empty(); ++c)
    {
      const auto& p = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
      const float span = p.maxValue - p.minValue;
      // Reaches a tenth of the span past both ends, so a range of 0 to 10 is driven with -1 to 11
      // and the unit also meets values outside its limits.
      float v = std::uniform_real_distribution<float>(p.minValue - span / 10,
                                                      p.maxValue + span / 10)(random);
      // About one change in fifty sends NaN. The draw is made for every change, so the random
      // sequence advances the same way on both instances.
      if (std::uniform_int_distribution<int>(0, 49)(random) == 0)
        v = std::numeric_limits<float>::quiet_NaN();
      // The three routes are the API call, the function pointer of the fast dispatch and a
      // scheduled event.
      switch (way++ % 3)
      {
      case 0:
        AudioUnitSetParameter(unit, p.id, kAudioUnitScope_Global, 0, v, 0);
        break;
      case 1:
        rig.fast().setParameter(rig.fast().storage, p.id, kAudioUnitScope_Global, 0, v, 0);
        break;
      default:
      {
        // Zeroing the event leaves its element and buffer offset at 0, so the change applies from
        // the first frame of the block.
        AudioUnitParameterEvent e{};
        e.scope = kAudioUnitScope_Global;
        e.parameter = p.id;
        e.eventType = kParameterEvent_Immediate;
        e.eventValues.immediate.value = v;
        AudioUnitScheduleParameters(unit, &e, 1);
      }
      }
    }
  };
  return rig.render(input.front().size(), kAutomationBlock, {RenderCall::FastDispatch, false},
                    change);
}

// Whether the block starting at `pos` is rendered with the bypass on: off, on, off, ...
bool bypassedAt(std::size_t pos)
{
  // One stretch is 256 * 3 = 768 frames. Positions 0 to 767 give 0 and are off; 768 gives 768 /
  // 256 / 3 = 1 and is on, until 1536 gives 2 and is off again.
  return (pos / kBypassBlock / kBlocksPerSwitch) % 2 == 1;
}

// Renders noise with the bypass switched by `setBypass` every few blocks; bypassed blocks must
// be the input, the others clean.
void expectBypassed(Check& check, const Session& session, const UnitFacts& facts,
                    const std::string& what,
                    const std::function<void(AudioUnit, const Parameters&, bool)>& setBypass)
{
  check.step(what);
  const UnitInstance instance(session.bundlePath, session.door);
  const AudioUnit unit = instance.unit();
  Parameters params(unit);
  auto random = session.random(what);
  // Moves the unit away from its initial settings, so that a bypass without effect is likely to
  // show as a difference from the input.
  randomSettings(params, random);
  const auto [inputs, outputs] = facts.widestConfiguration();
  // 256 * 3 * 6 = 4608 frames, three stretches off and three on. The length is a whole number of
  // blocks, so the full-block copies below stay inside the signal.
  const Signal input = noise(random, inputs, kBypassBlock * kBlocksPerSwitch * 6);
  RenderRig rig(unit, {48000.0, inputs, outputs, 512}, input);
  const Signal output =
      rig.render(input.front().size(), kBypassBlock, {},
                 [&](std::size_t pos) { setBypass(unit, params, bypassedAt(pos)); });

  // Starts as a copy of the output, so only the bypassed blocks, overwritten with input, can fail
  // the comparison; the others are left to expectClean. Where there are more outputs than inputs
  // the last input is repeated: with one input and two outputs, both are expected to carry input
  // 0.
  Signal expected = output;
  for (std::size_t pos = 0; pos < input.front().size(); pos += kBypassBlock)
    if (bypassedAt(pos))
      for (UInt32 c = 0; c < outputs; ++c)
        std::copy_n(input[std::min<UInt32>(c, inputs - 1)].begin() + static_cast<long>(pos),
                    kBypassBlock, expected[c].begin() + static_cast<long>(pos));
  expectIdentical(check, output, expected, what + ", bypassed blocks against the input");
  expectClean(check, output, what);
}

} // namespace

void checkAutomation(Check& check, const Session& session)
{
  // Only the facts are kept; the instance they were read from is gone before the rendering starts.
  const UnitFacts facts = FreshUnit(session).facts;
  auto random = session.random("automation");
  const Signal input = noise(random, facts.widestConfiguration().first, 48000);
  // Drawn once and passed to both renderings. With separate seeds the changes would differ and the
  // outputs could not be compared.
  const std::uint64_t seed = random();
  check.step("rendering with automation");
  const Signal first = renderAutomated(session, facts, input, seed);
  expectClean(check, first, "the output under automation");
  check.step("rendering the same automation on another instance");
  expectIdentical(check, renderAutomated(session, facts, input, seed), first,
                  "the same automation on another instance");
  // 48000 / 32 makes 1500 blocks.
  check.note(std::to_string(48000 / kAutomationBlock) + " blocks of " +
             std::to_string(kAutomationBlock) + " frames, each after random changes");
}

void checkBypass(Check& check, const Session& session)
{
  const UnitFacts facts = FreshUnit(session).facts;
  expectBypassed(check, session, facts, "the BypassEffect property",
                 [&](AudioUnit unit, const Parameters&, bool on)
                 {
                   const UInt32 value = on ? 1 : 0;
                   check.expect(AudioUnitSetProperty(unit, kAudioUnitProperty_BypassEffect,
                                                     kAudioUnitScope_Global, 0, &value,
                                                     sizeof(value)) == noErr,
                                "setting BypassEffect was refused");
                   // Starts at 2, which is neither on nor off, so a read that fails and leaves it
                   // untouched cannot pass for the value just set.
                   UInt32 read = 2;
                   UInt32 size = sizeof(read);
                   AudioUnitGetProperty(unit, kAudioUnitProperty_BypassEffect,
                                        kAudioUnitScope_Global, 0, &read, &size);
                   check.expect(read == value, "BypassEffect set to " + std::to_string(value) +
                                                   " reads " + std::to_string(read));
                 });

  const FreshUnit fresh(session);
  const Parameters params(fresh.unit());
  const ParameterInfo* bypass = bypassParameter(params);
  // A unit without such a parameter does not fail the check; the absence is only noted, and the
  // property has been tested by then.
  if (!bypass)
  {
    check.note("no bypass parameter");
    return;
  }
  expectBypassed(check, session, facts, "the " + bypass->name + " parameter",
                 [](AudioUnit unit, const Parameters& unitParams, bool on)
                 {
                   // Looked up again because expectBypassed opens its own instance with its own
                   // parameter list. The result is used without a null test, relying on the lookup
                   // above having found the parameter in the same component.
                   const ParameterInfo* p = bypassParameter(unitParams);
                   AudioUnitSetParameter(unit, p->id, kAudioUnitScope_Global, 0,
                                         on ? p->maxValue : p->minValue, 0);
                 });
}

} // namespace tovrix::host::validate

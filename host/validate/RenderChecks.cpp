#include "RenderChecks.h"

#include "HostError.h"
#include "Parameters.h"
#include "RenderRig.h"
#include "Settings.h"

#include <algorithm>
#include <vector>

namespace tovrix::host::validate
{
namespace
{

constexpr double kRates[] = {22050, 44100, 48000, 88200, 96000, 192000};
constexpr UInt32 kBlocks[] = {1, 64, 128, 256, 512, 1024, 4096};

std::string rateText(double rate)
{
  // The cast drops the fraction, so 44100.0 prints as "44100 Hz" and not with six decimals.
  return std::to_string(static_cast<long>(rate)) + " Hz";
}

// Counts the render notifications, with the flags, bus and frames each carried.
struct NotifyLog
{
  // The flags are stored by value, since the pointer passed to the callback belongs to the render
  // call and cannot be kept.
  struct Call
  {
    AudioUnitRenderActionFlags flags;
    UInt32 bus;
    UInt32 frames;
  };
  std::vector<Call> calls;

  static OSStatus heard(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*,
                        UInt32 bus, UInt32 frames, AudioBufferList*)
  {
    // The reference value is the address of the log, so the log must stay alive and in place while
    // the notification is registered. Missing flags are recorded as 0, which counts as neither a
    // pre-render nor a post-render call.
    static_cast<NotifyLog*>(refCon)->calls.push_back({flags ? *flags : 0, bus, frames});
    return noErr;
  }
};

// One render as given, expected to be refused with no notification sent.
void expectRefused(Check& check, RenderRig& rig, NotifyLog& log, RenderCall call,
                   const AudioTimeStamp& stamp, UInt32 bus, UInt32 frames, const std::string& what)
{
  const std::string via =
      what + (call == RenderCall::Selector ? " (selector)" : " (fast dispatch)");
  check.step(via);
  // The same log serves several renders, so it is emptied first; otherwise notifications of an
  // earlier accepted render would be counted against this one.
  log.calls.clear();
  // The buffers are sized for the frames asked for, 513 in the oversized case, so that the refusal
  // is not caused by buffers that are too short.
  BufferList buffers(2, frames, true);
  const OSStatus r = rig.renderOnce(call, stamp, bus, frames, buffers.get());
  check.expect(r == kAudioUnitErr_InvalidPropertyValue,
               via + ": answered " + answerText(r) + ", documented " +
                   answerText(kAudioUnitErr_InvalidPropertyValue));
  check.expect(log.calls.empty(),
               via + ": " + std::to_string(log.calls.size()) + " render notifications were sent");
}

// One input, rendered one way on a fresh instance with the given settings.
Signal renderOneWay(const Session& session, const UnitFacts& facts, const Signal& input,
                    std::uint64_t settingsSeed, RenderWay way)
{
  const UnitInstance instance(session.bundlePath, session.door);
  Parameters params(instance.unit());
  std::mt19937_64 random(settingsSeed);
  randomSettings(params, random);
  const auto [inputs, outputs] = facts.widestConfiguration();
  RenderRig rig(instance.unit(), {48000.0, inputs, outputs, 512}, input);
  return rig.render(input.front().size(), 256, way);
}

} // namespace

void checkRenderSweep(Check& check, const Session& session)
{
  const UnitFacts facts = FreshUnit(session).facts;
  const auto [inputs, outputs] = facts.widestConfiguration();
  auto random = session.random("render sweep");
  std::size_t combination = 0;
  for (const double rate : kRates)
    for (const UInt32 block : kBlocks)
    {
      const std::string what = rateText(rate) + " in blocks of " + std::to_string(block);
      check.step(what);
      const UnitInstance instance(session.bundlePath, session.door);
      Parameters params(instance.unit());
      randomSettings(params, random);
      const std::size_t frames = std::max<std::size_t>(4 * block, 4096);
      const Signal input = noise(random, inputs, frames);
      // Half the combinations through the render selector, half through fast dispatch.
      const RenderWay way{combination++ % 2 ? RenderCall::FastDispatch : RenderCall::Selector,
                          false};
      try
      {
        RenderRig rig(instance.unit(), {rate, inputs, outputs, block}, input);
        expectClean(check, rig.render(frames, block, way), what);
      }
      catch (const HostError& e)
      {
        check.fail(what + ": " + e.what());
      }
    }
  check.note(std::to_string(combination) + " combinations of rate and block size, each with " +
             "random settings");
}

void checkRenderIntoSilence(Check& check, const Session& session)
{
  const UnitFacts facts = FreshUnit(session).facts;
  const auto [inputs, outputs] = facts.widestConfiguration();
  auto random = session.random("render into silence");
  constexpr double kSilenceSeconds = 4.0;
  for (const double rate : kRates)
  {
    const std::string what = rateText(rate) + ", noise then " +
                             std::to_string(static_cast<int>(kSilenceSeconds)) + " s of silence";
    check.step(what);
    const UnitInstance instance(session.bundlePath, session.door);
    Parameters params(instance.unit());
    randomSettings(params, random);
    const Signal input = withSilence(noise(random, inputs, static_cast<std::size_t>(rate / 20)),
                                     static_cast<std::size_t>(rate * kSilenceSeconds));
    RenderRig rig(instance.unit(), {rate, inputs, outputs, 512}, input);
    expectClean(check, rig.render(input.front().size(), 512), what);
  }
}

void checkRenderRefusals(Check& check, const Session& session)
{
  // Kept as a named object, as its unit is rendered from until the end of the function.
  const FreshUnit fresh(session);
  const AudioUnit unit = fresh.unit();
  const auto [inputs, outputs] = fresh.facts.widestConfiguration();
  auto random = session.random("render refusals");
  constexpr UInt32 kMax = 512;
  const Signal input = noise(random, inputs, 4 * kMax);
  RenderRig rig(unit, {48000.0, inputs, outputs, kMax}, input);
  NotifyLog log;
  check.expect(AudioUnitAddRenderNotify(unit, &NotifyLog::heard, &log) == noErr,
               "adding a render notification was refused");

  for (const RenderCall call : {RenderCall::Selector, RenderCall::FastDispatch})
  {
    expectRefused(check, rig, log, call, sampleTimeStamp(0), 0, kMax + 1,
                  "a render of one frame more than the maximum");
    AudioTimeStamp hostTimeOnly{};
    hostTimeOnly.mHostTime = 1000;
    // Only the host time is marked valid. The sample time is left unmarked, and that is what the
    // unit is expected to refuse.
    hostTimeOnly.mFlags = kAudioTimeStampHostTimeValid;
    expectRefused(check, rig, log, call, hostTimeOnly, 0, 64,
                  "a render whose time stamp has only a host time");
    AudioTimeStamp noFlags{};
    expectRefused(check, rig, log, call, noFlags, 0, 64, "a render whose time stamp has no flags");
    // Buses count from 0, so the number of output buses is itself the first invalid one: bus 1 on
    // a unit with one output.
    expectRefused(check, rig, log, call, sampleTimeStamp(0), fresh.facts.outputBuses, 64,
                  "a render of output bus " + std::to_string(fresh.facts.outputBuses));
    // The largest bus number shows up a range test that adds one, as the sum would wrap to 0 and
    // look valid.
    expectRefused(check, rig, log, call, sampleTimeStamp(0), 0xFFFFFFFF, 64,
                  "a render of output bus 0xFFFFFFFF");

    // The maximum itself is accepted, with one notification before and one after.
    const std::string what = std::string("a render of the maximum frames") +
                             (call == RenderCall::Selector ? " (selector)" : " (fast dispatch)");
    check.step(what);
    log.calls.clear();
    BufferList buffers(outputs, kMax, true);
    const OSStatus r = rig.renderOnce(call, sampleTimeStamp(kMax), 0, kMax, buffers.get());
    check.expect(r == noErr, what + ": answered " + answerText(r) + ", documented 0");
    // The count is tested first because the two entries are read only if both exist. The order
    // matters too: the first must carry the pre-render flag and the second the post-render flag.
    const bool notified = log.calls.size() == 2 &&
                          (log.calls[0].flags & kAudioUnitRenderAction_PreRender) &&
                          (log.calls[1].flags & kAudioUnitRenderAction_PostRender) &&
                          log.calls[0].bus == 0 && log.calls[1].frames == kMax;
    check.expect(notified, what + ": " + std::to_string(log.calls.size()) +
                               " notifications, documented one before and one after");
  }

  // Removing the notification with another reference value still removes it.
  int other = 0;
  check.expect(AudioUnitRemoveRenderNotify(unit, &NotifyLog::heard, &other) == noErr,
               "removing the render notification was refused");
  // Emptied after the removal, so whatever the next render adds comes from a notification that is
  // still registered.
  log.calls.clear();
  rig.render(kMax, kMax);
  check.expect(log.calls.empty(), "a removed render notification was still called " +
                                      std::to_string(log.calls.size()) + " times");
}

void checkRenderInputs(Check& check, const Session& session)
{
  const UnitFacts facts = FreshUnit(session).facts;
  const auto [inputs, outputs] = facts.widestConfiguration();
  auto random = session.random("render inputs");
  const Signal input = noise(random, inputs, 8192);
  const std::uint64_t settings = random();

  check.step("the reference: a render callback, the render selector, the host's buffers");
  const Signal reference = renderOneWay(session, facts, input, settings, {});
  expectClean(check, reference, "the reference render");

  const struct
  {
    const char* what;
    RenderWay way;
  } ways[] = {
      {"through fast dispatch", {RenderCall::FastDispatch, false}},
      {"into null output buffers", {RenderCall::Selector, true}},
      {"through fast dispatch into null output buffers", {RenderCall::FastDispatch, true}},
  };
  for (const auto& w : ways)
  {
    check.step(std::string("rendering ") + w.what);
    expectIdentical(check, renderOneWay(session, facts, input, settings, w.way), reference,
                    std::string("rendered ") + w.what);
  }

  // An upstream unit passing the input through: another instance with its bypass on.
  check.step("the input pulled from an upstream unit");
  const UnitInstance upstream(session.bundlePath, session.door);
  const UInt32 on = 1;
  check.expect(AudioUnitSetProperty(upstream.unit(), kAudioUnitProperty_BypassEffect,
                                    kAudioUnitScope_Global, 0, &on, sizeof(on)) == noErr,
               "the upstream unit refused its bypass");
  RenderRig source(upstream.unit(), {48000.0, inputs, inputs, 512}, input);
  const UnitInstance instance(session.bundlePath, session.door);
  Parameters params(instance.unit());
  std::mt19937_64 settingsRandom(settings);
  randomSettings(params, settingsRandom);
  RenderRig rig(instance.unit(), {48000.0, inputs, outputs, 512}, upstream.unit());
  expectIdentical(check, rig.render(input.front().size(), 256), reference,
                  "the input pulled from an upstream unit");
}

} // namespace tovrix::host::validate

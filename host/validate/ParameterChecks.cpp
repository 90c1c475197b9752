/*
 * Drives a unit's parameters from three sides: values set and read back, values turned into text
 * and back, and values sent as scheduled events. Reads and direct sets go through a pair of
 * helpers that take the route as an argument, so the selector and fast dispatch face the same
 * expectations. Nearly all value comparisons rest on readBack, which first makes sure that both
 * routes agree. Each public check works on a unit of its own, and inside a check the steps build
 * on the values left by earlier ones.
 */
#include "ParameterChecks.h"

#include "FastDispatch.h"
#include "Parameters.h"
#include "au/cf/CFStrings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace tovrix::host::validate
{
namespace
{

// Serves as an input, and also as a marker for "no value": it compares unequal to everything,
// itself included, so a check against it fails instead of passing by chance.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Parameter display texts live in 32-byte fields.
constexpr std::size_t kLongestDisplay = 31;

// The two routes to a parameter: the AudioUnit calls that take the unit, or the functions the unit
// hands out, called directly with its storage pointer.
enum class Path
{
  Selector,
  FastDispatch
};

const char* pathName(Path path)
{
  return path == Path::Selector ? "the selector" : "fast dispatch";
}

// Nine significant digits tell any two different floats apart, so a value one step past the
// maximum does not print like the maximum. 0.1F prints as 0.100000001.
std::string number(float v)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(v));
  return text;
}

// Two NaNs count as the same reading here, so a unit that steadily returns NaN passes the
// agreement check and is caught by the finite check in setAndExpect. Zero and minus zero are equal
// too.
bool same(float a, float b)
{
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Element 0 and buffer offset 0 are fixed on both routes; the scope is left to the caller so that
// refused scopes can be tried.
OSStatus setValue(AudioUnit unit, const FastDispatch& fast, Path path, AudioUnitParameterID id,
                  AudioUnitScope scope, float value)
{
  return path == Path::Selector ? AudioUnitSetParameter(unit, id, scope, 0, value, 0)
                                : fast.setParameter(fast.storage, id, scope, 0, value, 0);
}

// On a refused get the caller's variable may still hold its starting value, so the status has to
// be looked at first.
OSStatus getValue(AudioUnit unit, const FastDispatch& fast, Path path, AudioUnitParameterID id,
                  AudioUnitScope scope, float& value)
{
  return path == Path::Selector ? AudioUnitGetParameter(unit, id, scope, 0, &value)
                                : fast.getParameter(fast.storage, id, scope, 0, &value);
}

// The value read through the selector, after checking that every way of reading agrees and that
// reading changes nothing.
std::optional<float> readBack(Check& check, AudioUnit unit, const FastDispatch& fast,
                              const ParameterInfo& p, const std::string& what)
{
  // The routes alternate, so a read that disturbs the value shows up in the next reading,
  // whichever route caused it.
  float values[4] = {};
  int i = 0;
  for (const Path path : {Path::Selector, Path::FastDispatch, Path::Selector, Path::FastDispatch})
  {
    const OSStatus r = getValue(unit, fast, path, p.id, kAudioUnitScope_Global, values[i++]);
    // Stops at the first refused read, since the remaining slots would still hold 0 and look like
    // real readings.
    if (!check.expect(r == noErr, what + ": reading " + p.name + " through " + pathName(path) +
                                      " answered " + answerText(r)))
      return std::nullopt;
  }
  // Comparing neighbours is enough: if each equals the next, all four are equal.
  check.expect(same(values[0], values[1]) && same(values[1], values[2]) &&
                   same(values[2], values[3]),
               what + ": " + p.name + " reads " + number(values[0]) + ", " + number(values[1]) +
                   ", " + number(values[2]) + ", " + number(values[3]) +
                   " through the selector and fast dispatch in turn");
  return values[0];
}

// Sets one value and reads it back: finite values answer 0 and come back clamped into the
// range; NaN is refused and the value stays; an infinity comes back as the end of the range or
// leaves the value as it was.
void setAndExpect(Check& check, AudioUnit unit, const FastDispatch& fast, Path path,
                  const ParameterInfo& p, float value)
{
  const std::string what = p.name + " set to " + number(value) + " through " + pathName(path);
  check.step(what);
  // The earlier value is needed for NaN, which must leave it alone, and for the infinities, which
  // may.
  const auto before = readBack(check, unit, fast, p, what + ", before");
  if (!before) return;
  const OSStatus r = setValue(unit, fast, path, p.id, kAudioUnitScope_Global, value);
  // For NaN and the infinities the status is not judged, just the value that is read back.
  if (std::isfinite(value))
    check.expect(r == noErr, what + ": answered " + answerText(r) + ", documented 0");
  const auto after = readBack(check, unit, fast, p, what);
  if (!after) return;

  // Checked apart from the comparison below, so that a NaN or infinity in the unit gets its own
  // message.
  if (!check.expect(std::isfinite(*after), what + ": reads back " + number(*after))) return;
  // With a range of 0 to 1, 2.5 becomes 1 and minus infinity becomes 0. The result is not used
  // when the value is NaN.
  const float clamped = std::clamp(value, p.minValue, p.maxValue);
  // NaN is tested first because the other two cases compare with clamped, which has no meaning for
  // it.
  const bool ok = std::isnan(value)   ? *after == *before
                  : std::isinf(value) ? *after == clamped || *after == *before
                                      : *after == clamped;
  check.expect(ok, what + ": reads back " + number(*after) + ", documented " +
                       (std::isnan(value) ? number(*before) + " (unchanged)" : number(clamped)));
}

// The order matters, since setAndExpect compares with the value left by the set before. The second
// NaN follows a random value inside the range, so a unit that answers NaN by jumping to an end or
// to the default is noticed. The default comes last and is what the parameter is left at.
std::vector<float> valuesToTry(const ParameterInfo& p, std::mt19937_64& random)
{
  // The distribution needs a minimum that is not above the maximum, and a finite distance between
  // them.
  std::uniform_real_distribution<float> inRange(p.minValue, p.maxValue);
  std::vector<float> values = {p.minValue, p.maxValue, p.defaultValue};
  for (int i = 0; i < 4; ++i)
    values.push_back(inRange(random));
  // These are subnormal floats, below the smallest normal one of about 1.18e-38. With a range of 0
  // to 1 the positive one is tried and the negative one left out, as it would be one more value
  // outside the range.
  for (const float tiny : {1e-40F, -1e-40F})
    if (tiny >= p.minValue && tiny <= p.maxValue) values.push_back(tiny);
  // nextafter gives the nearest float beyond the range, the smallest overshoot there is. The other
  // values overshoot by one and by as much as a float can.
  values.insert(values.end(), {std::nextafter(p.maxValue, kInf), p.maxValue + 1.0F, FLT_MAX,
                               std::nextafter(p.minValue, -kInf), p.minValue - 1.0F, -FLT_MAX, kNaN,
                               kInf, -kInf, inRange(random), kNaN, p.defaultValue});
  return values;
}

// ParameterStringFromValue: the answer and the text, or nothing when there is none.
std::optional<std::string> displayOf(Check& check, AudioUnit unit, AudioUnitParameterID id,
                                     float value, const std::string& what)
{
  // The request holds the address of the value, so value must outlive the call. The text starts as
  // null to show whether the unit wrote one.
  AudioUnitParameterStringFromValue request{id, &value, nullptr};
  UInt32 size = sizeof(request);
  const OSStatus r = AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterStringFromValue,
                                          kAudioUnitScope_Global, 0, &request, &size);
  // Ownership is taken before the status is looked at, so a text that comes with an error is
  // released too.
  CFRef<CFStringRef> text(request.outString);
  if (!check.expect(r == noErr && text, what + ": answered " + answerText(r) +
                                            (text ? "" : " with no text") + ", documented 0"))
    return std::nullopt;
  return toString(text.get());
}

// start is placed in the out field before the call. A unit that answers 0 without writing hands it
// straight back, so the caller should pass something it can recognise; checkTexts passes NaN.
std::optional<float> valueOf(Check& check, AudioUnit unit, AudioUnitParameterID id,
                             const std::string& text, float start, const std::string& what)
{
  // Held in a local because the request carries just the bare reference, which must stay valid
  // during the call.
  const auto cf = makeCFString(text);
  AudioUnitParameterValueFromString request{id, cf.get(), start};
  UInt32 size = sizeof(request);
  const OSStatus r = AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueFromString,
                                          kAudioUnitScope_Global, 0, &request, &size);
  if (!check.expect(r == noErr, what + ": answered " + answerText(r) + ", documented 0"))
    return std::nullopt;
  return request.outValue;
}

// Serves parameter names and clump names alike: the property decides whether id is a parameter ID
// or a clump ID. The length is the number of characters wanted, or kAudioUnitParameterName_Full
// for the whole name.
std::optional<std::string> nameOf(Check& check, AudioUnit unit, AudioUnitPropertyID property,
                                  UInt32 id, SInt32 length, const std::string& what)
{
  AudioUnitParameterNameInfo request{id, length, nullptr};
  UInt32 size = sizeof(request);
  const OSStatus r =
      AudioUnitGetProperty(unit, property, kAudioUnitScope_Global, 0, &request, &size);
  CFRef<CFStringRef> name(request.outName);
  if (!check.expect(r == noErr && name, what + ": answered " + answerText(r) +
                                            (name ? "" : " with no name") + ", documented 0"))
    return std::nullopt;
  return toString(name.get());
}

// Goes from display texts inside the range to those outside it, then to the names, the clump and
// the value strings. The value strings come last because a parameter without them ends the method
// there.
void checkTexts(Check& check, AudioUnit unit, const ParameterInfo& p, std::mt19937_64& random)
{
  std::uniform_real_distribution<float> inRange(p.minValue, p.maxValue);
  for (const float v : {p.minValue, p.maxValue, p.defaultValue, inRange(random), inRange(random)})
  {
    const std::string what = p.name + " shown at " + number(v);
    check.step(what);
    const auto text = displayOf(check, unit, p.id, v, what);
    // displayOf has already recorded the failure, so just this value is given up.
    if (!text) continue;
    check.expect(!text->empty() && text->size() <= kLongestDisplay,
                 what + ": \"" + *text + "\" (" + std::to_string(text->size()) + " bytes)");
    // The text reads back as a value that shows the same.
    const auto parsed = valueOf(check, unit, p.id, *text, kNaN, what + ", read back");
    if (!parsed) continue;
    if (!check.expect(std::isfinite(*parsed),
                      what + ": \"" + *text + "\" reads back as " + number(*parsed)))
      continue;
    // Texts are compared, not values, because a display may round. If 0.1234 is shown as "0.12"
    // and reads back as 0.12, the numbers differ but the second text must match the first.
    const auto again = displayOf(check, unit, p.id, *parsed, what + ", shown again");
    check.expect(!again || *again == *text, what + ": \"" + *text + "\" reads back as " +
                                                number(*parsed) + ", shown as \"" +
                                                again.value_or("") + "\"");
  }
  // Outside the range no particular text is expected. displayOf itself demands the answer 0 and
  // some text, so its result is dropped.
  for (const float v : {-FLT_MAX, FLT_MAX, kNaN, kInf, -kInf})
  {
    const std::string what = p.name + " shown at " + number(v);
    check.step(what);
    displayOf(check, unit, p.id, v, what);
  }

  const auto full = nameOf(check, unit, kAudioUnitProperty_ParameterIDName, p.id,
                           kAudioUnitParameterName_Full, p.name + ": its full name");
  check.expect(!full || *full == p.name, p.name + ": its full name is \"" + full.value_or("") +
                                             "\", ParameterInfo says \"" + p.name + "\"");
  // A name such as "Cutoff" must come back as "Cuto", and one shorter than four characters whole.
  // substr counts bytes, so the comparison presumes that the first four characters take one byte
  // each.
  const auto cut = nameOf(check, unit, kAudioUnitProperty_ParameterIDName, p.id, 4,
                          p.name + ": its name in 4 characters");
  check.expect(!cut || *cut == p.name.substr(0, 4),
               p.name + ": its name in 4 characters is \"" + cut.value_or("") + "\"");

  // ParameterInfo is fetched again here for the clump ID that goes into the name request.
  if (p.flags & kAudioUnitParameterFlag_HasClump)
  {
    AudioUnitParameterInfo info{};
    UInt32 size = sizeof(info);
    AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, p.id,
                         &info, &size);
    // This get brings references that the caller has to release: the name when the flag says so,
    // and the unit name for a custom unit.
    if (info.flags & kAudioUnitParameterFlag_CFNameRelease) CFRelease(info.cfNameString);
    if (info.unit == kAudioUnitParameterUnit_CustomUnit && info.unitName) CFRelease(info.unitName);
    const auto clump = nameOf(check, unit, kAudioUnitProperty_ParameterClumpName, info.clumpID,
                              kAudioUnitParameterName_Full, p.name + ": its clump's name");
    check.expect(!clump || !clump->empty(), p.name + ": its clump has an empty name");
  }

  CFArrayRef strings = nullptr;
  UInt32 size = sizeof(strings);
  // Value strings are optional, so a refusal ends the method without counting as a failure.
  if (AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global,
                           p.id, &strings, &size) != noErr)
    return;
  CFRef<CFArrayRef> owned(strings);
  const CFIndex count = strings ? CFArrayGetCount(strings) : 0;
  const bool indexed =
      p.unit == kAudioUnitParameterUnit_Indexed || p.unit == kAudioUnitParameterUnit_Boolean;
  // A stepped parameter needs one string per whole value, both ends included: 0 to 3 takes four, a
  // switch from 0 to 1 takes two. Other units may have any number.
  check.expect(!indexed || count == static_cast<CFIndex>(p.maxValue - p.minValue) + 1,
               p.name + ": " + std::to_string(count) + " value strings for the values " +
                   number(p.minValue) + " to " + number(p.maxValue));
  // The index itself is shown as the parameter value, so string 2 must equal the display of 2.0.
  // The strings are borrowed from the array, which owned keeps alive through the loop.
  for (CFIndex i = 0; i < count; ++i)
  {
    const std::string entry =
        toString(static_cast<CFStringRef>(CFArrayGetValueAtIndex(strings, i)));
    const auto shown = displayOf(check, unit, p.id, static_cast<float>(i),
                                 p.name + " shown at " + std::to_string(i));
    check.expect(!shown || *shown == entry, p.name + ": value string " + std::to_string(i) +
                                                " is \"" + entry + "\", shown as \"" +
                                                shown.value_or("") + "\"");
  }
}

} // namespace

void checkParameterValues(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  const AudioUnit unit = fresh.unit();
  // The functions work on this unit's storage, so fresh has to outlive fast.
  const FastDispatch fast = FastDispatch::of(unit);
  const Parameters params(unit);
  auto random = session.random("parameter values");

  // valuesToTry runs once per route, so each route also gets random values of its own.
  for (const auto& p : params.all())
    for (const Path path : {Path::Selector, Path::FastDispatch})
      for (const float v : valuesToTry(p, random))
        setAndExpect(check, unit, fast, path, p, v);

  // Other scopes and unknown IDs are refused on both paths and change nothing.
  const auto n = static_cast<AudioUnitParameterID>(params.all().size());
  // By now the loop above has left the parameters at their defaults. A set to the maximum that
  // slipped through on another scope would therefore show, unless the default is the maximum.
  for (const Path path : {Path::Selector, Path::FastDispatch})
  {
    for (const auto& p : params.all())
      for (const AudioUnitScope scope : {kAudioUnitScope_Input, kAudioUnitScope_Output})
      {
        const std::string what =
            p.name + " on scope " + std::to_string(scope) + " through " + pathName(path);
        check.step(what);
        const auto before = readBack(check, unit, fast, p, what + ", before");
        float value = 0;
        const OSStatus get = getValue(unit, fast, path, p.id, scope, value);
        const OSStatus set = setValue(unit, fast, path, p.id, scope, p.maxValue);
        // The documented refusal for a wrong scope is the property error, not the scope error.
        check.expect(get == kAudioUnitErr_InvalidProperty && set == kAudioUnitErr_InvalidProperty,
                     what + ": get answered " + answerText(get) + ", set " + answerText(set) +
                         ", documented " + answerText(kAudioUnitErr_InvalidProperty));
        const auto after = readBack(check, unit, fast, p, what);
        check.expect(before == after, what + ": the refused set changed the value");
      }
    // IDs count up from 0, so the number of parameters is the first unknown ID. With 12 parameters
    // the IDs tried are 12, 19 and the largest 32-bit value.
    for (const AudioUnitParameterID id : {n, n + 7, 0xFFFFFFFFU})
    {
      const std::string what = "parameter ID " + std::to_string(id) + " through " + pathName(path);
      check.step(what);
      float value = 0;
      const OSStatus get = getValue(unit, fast, path, id, kAudioUnitScope_Global, value);
      const OSStatus set = setValue(unit, fast, path, id, kAudioUnitScope_Global, 1.0F);
      check.expect(get == kAudioUnitErr_InvalidParameter && set == kAudioUnitErr_InvalidParameter,
                   what + ": get answered " + answerText(get) + ", set " + answerText(set) +
                       ", documented " + answerText(kAudioUnitErr_InvalidParameter));
    }
  }
  check.note(std::to_string(params.all().size()) + " parameters");
}

void checkParameterTexts(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  const AudioUnit unit = fresh.unit();
  const Parameters params(unit);
  auto random = session.random("parameter texts");
  for (const auto& p : params.all())
    checkTexts(check, unit, p, random);

  // ParameterInfo takes the parameter ID as its element, so the first ID past the end is refused
  // with the element error, where a get or set answers the parameter error.
  const auto n = static_cast<AudioUnitElement>(params.all().size());
  AudioUnitParameterInfo info{};
  UInt32 size = sizeof(info);
  const OSStatus beyond = AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo,
                                               kAudioUnitScope_Global, n, &info, &size);
  check.expect(beyond == kAudioUnitErr_InvalidElement,
               "ParameterInfo of element " + std::to_string(n) + " answered " + answerText(beyond) +
                   ", documented " + answerText(kAudioUnitErr_InvalidElement));
}

void checkScheduledParameters(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  const AudioUnit unit = fresh.unit();
  const FastDispatch fast = FastDispatch::of(unit);
  const Parameters params(unit);
  const auto& all = params.all();
  // front() and back() below need at least one parameter.
  if (all.empty()) return;
  auto random = session.random("scheduled parameters");
  // Element and buffer offset stay 0 from the value initialization.
  const auto immediate = [](AudioUnitParameterID id, AudioUnitScope scope, float value)
  {
    AudioUnitParameterEvent e{};
    e.scope = scope;
    e.parameter = id;
    e.eventType = kParameterEvent_Immediate;
    e.eventValues.immediate.value = value;
    return e;
  };
  // A failed read becomes NaN, which equals nothing, so the comparisons below fail rather than
  // pass on a missing value.
  const auto value = [&](const ParameterInfo& p)
  { return readBack(check, unit, fast, p, "reading " + p.name).value_or(kNaN); };
  // The events travel in one call, so the single status stands for the whole list.
  const auto schedule = [&](const std::vector<AudioUnitParameterEvent>& events)
  { return AudioUnitScheduleParameters(unit, events.data(), static_cast<UInt32>(events.size())); };

  // One immediate event per parameter, applied in order.
  std::vector<AudioUnitParameterEvent> events;
  std::vector<float> values;
  for (const auto& p : all)
  {
    // Drawn inside the range, so no clamping is involved and the value read back can be compared
    // exactly.
    values.push_back(std::uniform_real_distribution<float>(p.minValue, p.maxValue)(random));
    events.push_back(immediate(p.id, kAudioUnitScope_Global, values.back()));
  }
  check.step("an immediate event for every parameter");
  OSStatus r = schedule(events);
  check.expect(r == noErr, "immediate events for every parameter: answered " + answerText(r));
  // Read after the whole list has been applied, so an event that landed on the wrong parameter
  // shows as well.
  for (std::size_t i = 0; i < all.size(); ++i)
    check.expect(value(all[i]) == values[i], "an immediate event set " + all[i].name + " to " +
                                                 number(values[i]) + ", it reads " +
                                                 number(value(all[i])));

  // A ramp is not applied; the immediate event after it is.
  const auto& first = all.front();
  const auto& last = all.back();
  // Taken before the ramp, which would run from the minimum to the maximum over 64 frames and so
  // move the parameter if it were applied.
  const float firstBefore = value(first);
  AudioUnitParameterEvent ramp{};
  ramp.parameter = first.id;
  ramp.eventType = kParameterEvent_Ramped;
  ramp.eventValues.ramp = {0, 64, first.minValue, first.maxValue};
  check.step("a ramped event, then an immediate one");
  // The call as a whole must still answer 0: a skipped ramp is no error.
  r = schedule({ramp, immediate(last.id, kAudioUnitScope_Global, last.minValue)});
  check.expect(r == noErr, "a ramped and an immediate event: answered " + answerText(r));
  check.expect(value(first) == firstBefore, "the ramped event changed " + first.name);
  check.expect(value(last) == last.minValue, "the immediate event after a ramp was not applied");

  // The first refused event stops the rest; those before it stay applied.
  const float lastBefore = value(last);
  check.step("an event on the input scope between two good ones");
  // The refused event in the middle carries the minimum while the first carries the maximum, so
  // the reading also tells whether the refused one took effect.
  r = schedule({immediate(first.id, kAudioUnitScope_Global, first.maxValue),
                immediate(first.id, kAudioUnitScope_Input, first.minValue),
                immediate(last.id, kAudioUnitScope_Global, last.maxValue)});
  check.expect(r == kAudioUnitErr_InvalidProperty, "an event on the input scope: answered " +
                                                       answerText(r) + ", documented " +
                                                       answerText(kAudioUnitErr_InvalidProperty));
  check.expect(value(first) == first.maxValue, "the event before the refused one was undone");
  check.expect(value(last) == lastBefore, "the event after the refused one was applied");

  check.step("an event for an unknown parameter");
  // The number of parameters is the first ID that does not exist.
  r = schedule(
      {immediate(static_cast<AudioUnitParameterID>(all.size()), kAudioUnitScope_Global, 1.0F)});
  check.expect(r == kAudioUnitErr_InvalidParameter, "an event for an unknown parameter: answered " +
                                                        answerText(r) + ", documented " +
                                                        answerText(kAudioUnitErr_InvalidParameter));

  const float kept = value(first);
  check.step("an immediate NaN");
  // The status is dropped on purpose: what counts is that the value stays.
  schedule({immediate(first.id, kAudioUnitScope_Global, kNaN)});
  check.expect(value(first) == kept,
               "an immediate NaN changed " + first.name + " to " + number(value(first)));
}

} // namespace tovrix::host::validate

/*
 * Sweeps a unit's properties and compares what it answers with a table of documented rules. Gets
 * and sets follow one pattern: for each property ID a part is queued that walks the swept scopes
 * and elements, and runParts then runs the parts against a single shared unit. A Probe names one
 * query, and the rule for its ID supplies the expected answer from the unit's facts. Outputs are
 * filled with known values before each call so that both a missing write and an unwanted one can
 * be seen. The listener check stands apart and follows one property through adding and removing
 * callbacks.
 */
#include "PropertyChecks.h"

#include "PropertyTable.h"
#include "RenderRig.h"
#include "UnitInstance.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace tovrix::host::validate
{
namespace
{

// What a size argument holds before the call, to see whether the unit wrote it.
constexpr UInt32 kUnsetSize = 0xDEADBEEF;
// What a data buffer holds before the call, to see which bytes the unit wrote.
constexpr UInt8 kFill = 0xA5;

std::string sizeText(UInt32 size)
{
  return size == kUnsetSize ? "left unset" : std::to_string(size);
}

// Compares one answer with the documented one and names the query when they differ; answers
// whether the unit answered as documented.
bool expectAnswer(Check& check, const std::string& what, OSStatus status, UInt32 size,
                  const Answer& documented, UInt32 unsetSize)
{
  // Status and size are both checked before they are combined, so one wrong answer can report both
  // faults.
  const bool statusOk = check.expect(status == documented.status,
                                     what + ": answered " + answerText(status) + ", documented " +
                                         answerText(documented.status));
  // A rule without a size means that the unit must leave the size argument alone, so the expected
  // value is what the caller put there: the marker for a get-info, the buffer's capacity for a get
  // with data.
  const UInt32 expectedSize = documented.size.value_or(unsetSize);
  const bool sizeOk =
      check.expect(size == expectedSize,
                   what + ": size " + sizeText(size) + ", documented " + sizeText(expectedSize));
  return statusOk && sizeOk;
}

// Asks the same question three ways, with both out pointers, with neither, and as a get without
// data. The answer of all three comes from one rule, looked up once.
void getInfo(Check& check, const UnitFacts& facts, AudioUnit unit, const Probe& probe)
{
  const Answer documented = propertyRule(probe.id).get(facts, probe);
  const std::string what = describe(probe) + ", get-info";
  check.step(what);
  UInt32 size = kUnsetSize;
  // Starting from true means that the unit has to write the flag wherever the documented answer is
  // not writable, refused queries included.
  Boolean writable = true;
  const OSStatus status =
      AudioUnitGetPropertyInfo(unit, probe.id, probe.scope, probe.element, &size, &writable);
  expectAnswer(check, what, status, size, documented, kUnsetSize);
  check.expect((writable != 0) == documented.writable,
               what + ": writable " + (writable ? "yes" : "no") + ", documented " +
                   (documented.writable ? "yes" : "no"));

  // Both out pointers are optional, and leaving them out must not change the status.
  const OSStatus bare =
      AudioUnitGetPropertyInfo(unit, probe.id, probe.scope, probe.element, nullptr, nullptr);
  check.expect(bare == documented.status, what + " without out pointers: answered " +
                                              answerText(bare) + ", documented " +
                                              answerText(documented.status));

  // A get without a data pointer is a get-info.
  size = kUnsetSize;
  const OSStatus noData =
      AudioUnitGetProperty(unit, probe.id, probe.scope, probe.element, nullptr, &size);
  expectAnswer(check, describe(probe) + ", get without data", noData, size, documented, kUnsetSize);
}

void getWithData(Check& check, const UnitFacts& facts, AudioUnit unit, const Probe& probe)
{
  const PropertyRule& rule = propertyRule(probe.id);
  const Answer documented = rule.get(facts, probe);
  const std::string what = describe(probe) + ", get";
  check.step(what);

  // Room for the largest documented record, and then some, to see what is written past it.
  const auto capacity =
      static_cast<UInt32>(1024 + 4 * (facts.parameterCount + facts.configurationCount()));
  // With 10 parameters and 3 configurations the buffer is 1024 + 4 * 13 = 1076 bytes. The per-item
  // part lets it grow with records that list them.
  std::vector<UInt8> buffer(capacity, kFill);
  // Some records carry input fields that the unit reads. They are filled in before the copy is
  // taken, so the comparisons below do not mistake them for bytes the unit wrote.
  if (rule.prepare) rule.prepare(buffer.data());
  const std::vector<UInt8> before = buffer;
  UInt32 size = capacity;
  const OSStatus status =
      AudioUnitGetProperty(unit, probe.id, probe.scope, probe.element, buffer.data(), &size);
  // A wrong answer ends the probe as well as a refusal, because the record can't be judged against
  // a size that doesn't match. The check inside concerns refusals only: they must leave the whole
  // buffer as it was.
  if (!expectAnswer(check, what, status, size, documented, capacity) || status != noErr)
  {
    check.expect(status == noErr || buffer == before, what + ": a refused get wrote its record");
    return;
  }
  // Some gets are documented to answer 0 without filling in a record, so here an unchanged buffer
  // is the right result.
  if (!documented.writes)
  {
    check.expect(buffer == before, what + ": wrote a record it does not hand out");
    return;
  }
  if (documented.size)
  {
    bool untouched = true;
    // With a documented size of 8 and a capacity of 1076, bytes 8 to 1075 must still hold what
    // they held before the call.
    for (UInt32 i = *documented.size; i < capacity; ++i)
      untouched = untouched && buffer[i] == before[i];
    check.expect(untouched, what + ": wrote past the " + std::to_string(*documented.size) +
                                " bytes it reports");
  }
  // The contents are looked at last, once the status and size are known to match the rule.
  if (rule.inspect) rule.inspect(check, facts, probe, buffer.data(), what);
}

// Counts the listener calls of every property, with the scope and element they carried.
struct ListenerLog
{
  struct Call
  {
    AudioUnit unit;
    AudioUnitScope scope;
    AudioUnitElement element;
  };
  std::map<AudioUnitPropertyID, std::vector<Call>> calls;

  // Static so that it can be passed as a plain callback; the log travels as user data. The log
  // must therefore stay at its address until the listener is removed.
  static void heard(void* refCon, AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                    AudioUnitElement element)
  {
    static_cast<ListenerLog*>(refCon)->calls[id].push_back({unit, scope, element});
  }
};

void setZeroed(Check& check, const UnitFacts& facts, AudioUnit unit, const Probe& probe,
               ListenerLog& log)
{
  const PropertyRule& rule = propertyRule(probe.id);
  const OSStatus documented = rule.set(facts, probe);
  const UInt32 size = rule.setSize(facts);
  // At least one byte is allocated, so the data pointer isn't null even when the documented size
  // is 0. The call itself is still given the real size.
  const std::vector<UInt8> zeros(std::max<UInt32>(size, 1), 0);
  // The log gathers calls over all the scopes and elements of a property, so the count before this
  // set is needed to pick out its own. Looking up an ID not heard yet adds an empty list.
  const std::size_t heardBefore = log.calls[probe.id].size();
  const std::string what = describe(probe) + ", set with " + std::to_string(size) + " zero bytes";
  check.step(what);

  const OSStatus status =
      AudioUnitSetProperty(unit, probe.id, probe.scope, probe.element, zeros.data(), size);
  check.expect(status == documented, what + ": answered " + answerText(status) + ", documented " +
                                         answerText(documented));

  const auto& calls = log.calls[probe.id];
  // One call is expected whatever the documented status, so a refused set is heard too. The last
  // entry is read only once exactly one call is known to have been added. Its element is expected
  // to be 0 even when the set named another.
  if (check.expect(calls.size() == heardBefore + 1, what + ": its listener heard " +
                                                        std::to_string(calls.size() - heardBefore) +
                                                        " calls, documented 1"))
    check.expect(calls.back().unit == unit && calls.back().scope == probe.scope &&
                     calls.back().element == 0,
                 what + ": its listener heard scope " + std::to_string(calls.back().scope) +
                     " element " + std::to_string(calls.back().element) +
                     ", documented this unit, the set's scope and element 0");
}

// Zeros may leave the unit at sample rate 0 and no frames per slice; a host that sets it up
// again can render.
void expectRenders(Check& check, AudioUnit unit, const UnitFacts& facts, const std::string& when)
{
  const auto [inputs, outputs] = facts.widestConfiguration();
  // A constant 0.25 on each input channel for 2048 frames, which at 512 frames per slice makes
  // four slices.
  const Signal input(inputs, std::vector<float>(2048, 0.25F));
  RenderRig rig(unit, {48000.0, inputs, outputs, 512}, input);
  expectClean(check, rig.render(2048, 512), when + " and a new set-up, the output");
}

} // namespace

void checkPropertyGets(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  std::vector<std::function<void(Check&)>> parts;
  for (const auto id : sweptPropertyIDs())
    parts.push_back(
        [&fresh, id](Check& part)
        {
          for (const auto scope : sweptScopes())
            for (const auto element : sweptElements())
            {
              getInfo(part, fresh.facts, fresh.unit(), {id, scope, element, false});
              getWithData(part, fresh.facts, fresh.unit(), {id, scope, element, true});
            }
        });
  runParts(check, parts);
  // Four queries for each combination: three in getInfo and one in getWithData.
  check.note(std::to_string(sweptPropertyIDs().size() * sweptScopes().size() *
                            sweptElements().size() * 4) +
             " queries");
}

void checkPropertySets(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  std::vector<std::function<void(Check&)>> parts;
  for (const auto id : sweptPropertyIDs())
    parts.push_back(
        [&fresh, id](Check& part)
        {
          const AudioUnit unit = fresh.unit();
          // Each part has its own log, so its counts start from zero and hold calls for a single
          // property.
          ListenerLog log;
          part.expect(AudioUnitAddPropertyListener(unit, id, &ListenerLog::heard, &log) == noErr,
                      "adding a listener for property " + std::to_string(id) + " was refused");
          for (const auto scope : sweptScopes())
            for (const auto element : sweptElements())
              setZeroed(part, fresh.facts, unit, {id, scope, element, true}, log);
          // The listener is taken off before the log goes out of scope, since the unit would
          // otherwise keep a pointer to it. It also keeps the set-up for rendering out of the log.
          AudioUnitRemovePropertyListener(unit, id, &ListenerLog::heard);
          part.step("rendering after the zero sets of property " + std::to_string(id));
          // Runs after each property's sets and not once at the end, so a unit that can't recover
          // is tied to the property that caused it.
          expectRenders(part, unit, fresh.facts,
                        "after the zero sets of property " + std::to_string(id));
        });
  runParts(check, parts);
  check.note(
      std::to_string(sweptPropertyIDs().size() * sweptScopes().size() * sweptElements().size()) +
      " sets, each property's followed by a render set up anew");
}

void checkPropertyListeners(Check& check, const Session& session)
{
  const FreshUnit fresh(session);
  const AudioUnit unit = fresh.unit();
  constexpr AudioUnitPropertyID kHeard = kAudioUnitProperty_BypassEffect;
  constexpr AudioUnitPropertyID kOther = kAudioUnitProperty_MaximumFramesPerSlice;
  ListenerLog first;
  ListenerLog second;
  ListenerLog other;
  const UInt32 off = 0;
  // Sets the property and answers how many calls each log heard for it.
  const auto setAndCount = [&](const std::string& after)
  {
    for (ListenerLog* log : {&first, &second, &other})
      log->calls.clear();
    check.step("setting BypassEffect " + after);
    AudioUnitSetProperty(unit, kHeard, kAudioUnitScope_Global, 0, &off, sizeof(off));
    return std::to_string(first.calls[kHeard].size()) + "," +
           std::to_string(second.calls[kHeard].size()) + "," +
           std::to_string(other.calls[kOther].size());
  };
  // Inside this function the name stands for this lambda, which hides the function above and
  // checks the status alone against 0.
  const auto expectAnswer = [&](OSStatus r, const std::string& what)
  { check.expect(r == noErr, what + " answered " + answerText(r) + ", documented 0"); };

  expectAnswer(AudioUnitAddPropertyListener(unit, kHeard, &ListenerLog::heard, &first),
               "adding a listener");
  expectAnswer(AudioUnitAddPropertyListener(unit, kHeard, &ListenerLog::heard, &second),
               "adding the same listener with other user data");
  expectAnswer(AudioUnitAddPropertyListener(unit, kOther, &ListenerLog::heard, &other),
               "adding a listener for another property");
  std::string heard = setAndCount("with the listener added twice");
  check.expect(heard == "1,0,0", "after adding one listener twice with different user data, a "
                                 "set was heard " +
                                     heard +
                                     " times (first data, second data, other property), "
                                     "documented 1,0,0: one entry, the first user data");

  // The call must answer 0 although it removes nothing, because the entry was kept with the first
  // log's address. The set that follows shows whether the entry survived.
  expectAnswer(
      AudioUnitRemovePropertyListenerWithUserData(unit, kHeard, &ListenerLog::heard, &second),
      "removing the listener with user data it was not kept with");
  heard = setAndCount("after removing it with other user data");
  check.expect(heard == "1,0,0",
               "removing with other user data took the listener away (heard " + heard + ")");

  expectAnswer(AudioUnitRemovePropertyListener(unit, kHeard, &ListenerLog::heard),
               "removing the listener");
  heard = setAndCount("after removing the listener");
  check.expect(heard == "0,0,0", "a removed listener was still called (heard " + heard + ")");
  // Removing an absent listener is expected to answer 0 as well, so the status can't tell whether
  // anything was removed; the counted sets do that.
  expectAnswer(AudioUnitRemovePropertyListener(unit, kHeard, &ListenerLog::heard),
               "removing a listener that is not there");

  // With the old entry gone, the second log's address is now the user data that is kept, so the
  // removal below has to match it.
  expectAnswer(AudioUnitAddPropertyListener(unit, kHeard, &ListenerLog::heard, &second),
               "adding the listener again");
  expectAnswer(
      AudioUnitRemovePropertyListenerWithUserData(unit, kHeard, &ListenerLog::heard, &second),
      "removing it with its user data");
  heard = setAndCount("after removing the listener with its user data");
  check.expect(heard == "0,0,0",
               "a listener removed with its user data was still called (heard " + heard + ")");
  AudioUnitRemovePropertyListener(unit, kOther, &ListenerLog::heard);
}

} // namespace tovrix::host::validate

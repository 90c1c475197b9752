/*
 * Reads from an instance the facts that other checks derive their expectations from. A query that
 * fails becomes a count of 0 or a false flag instead of an error, so learning the facts does not
 * itself fail a test.
 */
#include "UnitFacts.h"

#include "UnitInfo.h"

#include <algorithm>

namespace tovrix::host::validate
{
namespace
{

// A scope the unit does not answer for counts as having no buses.
UInt32 elementCount(AudioUnit unit, AudioUnitScope scope)
{
  UInt32 count = 0;
  UInt32 size = sizeof(count);
  if (AudioUnitGetProperty(unit, kAudioUnitProperty_ElementCount, scope, 0, &count, &size) != noErr)
    return 0;
  return count;
}

} // namespace

std::pair<UInt32, UInt32> UnitFacts::widestConfiguration() const
{
  // Negative counts become 2 before the sums are compared: (-1, -1) counts as 2 + 2 and beats (1,
  // 2). On a tie the earlier entry stays, and an empty list gives (0, 0).
  const auto count = [](int n) { return static_cast<UInt32>(n < 0 ? 2 : n); };
  std::pair<UInt32, UInt32> widest{0, 0};
  for (const auto& [in, out] : configurations)
    if (count(in) + count(out) > widest.first + widest.second) widest = {count(in), count(out)};
  return widest;
}

UnitFacts learnFacts(const UnitInstance& instance)
{
  const AudioUnit unit = instance.unit();
  UnitFacts facts;
  facts.description = instance.description();
  facts.version = instance.version();

  UInt32 size = 0;
  Boolean writable = false;
  // The size alone gives the count, without fetching the list: 40 bytes are 10 IDs of 4 bytes.
  if (AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                               &size, &writable) == noErr)
    facts.parameterCount = size / sizeof(AudioUnitParameterID);
  // The index serves as the parameter ID, so IDs are taken to run from 0 without gaps.
  for (UInt32 p = 0; p < facts.parameterCount; ++p)
    facts.hasValueStrings.push_back(
        AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_ParameterValueStrings,
                                 kAudioUnitScope_Global, p, &size, &writable) == noErr);
  facts.inputBuses = elementCount(unit, kAudioUnitScope_Input);
  facts.outputBuses = elementCount(unit, kAudioUnitScope_Output);

  facts.configurations = channelConfigurations(unit);

  size = 0;
  facts.hasEditor = AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_CocoaUI,
                                             kAudioUnitScope_Global, 0, &size, &writable) == noErr;
  facts.hasTail = tailSeconds(unit) > 0.0;
  facts.presetNames = factoryPresetNames(unit);
  return facts;
}

} // namespace tovrix::host::validate

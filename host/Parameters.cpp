/*
 * The constructor reads the parameter list once into mInfo; current values are not kept but asked
 * of the unit on each call. assign ties the parts together: it splits the text, looks up the name
 * with find, checks the number against the stored range and hands it to set. Unit calls report
 * through checkStatus, except in display, which falls back to the plain number.
 */
#include "Parameters.h"

#include "ArrayProperty.h"
#include "HostError.h"
#include "Status.h"
#include "au/cf/CFStrings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tovrix::host
{
namespace
{

bool sameName(const std::string& a, const std::string& b)
{
  // Taking the characters as unsigned char keeps bytes above 127 within what tolower accepts.
  // Names of different length compare unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y)
                    { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string formatValue(double value)
{
  char text[32];
  // Six significant digits hide the noise of a widened float: 0.1F prints as "0.1".
  std::snprintf(text, sizeof(text), "%.6g", value);
  return text;
}

Parameters::Parameters(AudioUnit unit) : mUnit(unit)
{
  for (const AudioUnitParameterID id : globalArrayProperty<AudioUnitParameterID>(
           mUnit, kAudioUnitProperty_ParameterList, "the parameter list"))
  {
    AudioUnitParameterInfo raw{};
    UInt32 infoSize = sizeof(raw);
    checkStatus(AudioUnitGetProperty(mUnit, kAudioUnitProperty_ParameterInfo,
                                     kAudioUnitScope_Global, id, &raw, &infoSize),
                "the information of parameter " + std::to_string(id));
    ParameterInfo p;
    p.id = id;
    if (raw.flags & kAudioUnitParameterFlag_HasCFNameString)
    {
      p.name = toString(raw.cfNameString);
      if (raw.flags & kAudioUnitParameterFlag_CFNameRelease) CFRelease(raw.cfNameString);
    }
    // Used when there was no CFString name or it came out empty; strnlen stops at the array's end
    // should it hold no terminator.
    if (p.name.empty()) p.name = std::string(raw.name, strnlen(raw.name, sizeof(raw.name)));
    if (raw.unit == kAudioUnitParameterUnit_CustomUnit && raw.unitName)
    {
      p.unitName = toString(raw.unitName);
      CFRelease(raw.unitName);
    }
    p.unit = raw.unit;
    p.minValue = raw.minValue;
    p.maxValue = raw.maxValue;
    p.defaultValue = raw.defaultValue;
    p.flags = raw.flags;
    mInfo.push_back(std::move(p));
  }
}

const ParameterInfo& Parameters::find(const std::string& name) const
{
  // The first match in list order wins. The reference points into mInfo, so it must not outlive
  // this object.
  for (const auto& p : mInfo)
    if (sameName(p.name, name)) return p;
  std::string known;
  for (const auto& p : mInfo)
    known += (known.empty() ? "" : ", ") + p.name;
  throw HostError("unknown parameter \"" + name + "\" (known: " + known + ")");
}

float Parameters::value(const ParameterInfo& p) const
{
  AudioUnitParameterValue v = 0;
  checkStatus(AudioUnitGetParameter(mUnit, p.id, kAudioUnitScope_Global, 0, &v),
              "reading " + p.name);
  return v;
}

void Parameters::set(const ParameterInfo& p, float value)
{
  checkStatus(AudioUnitSetParameter(mUnit, p.id, kAudioUnitScope_Global, 0, value, 0),
              "setting " + p.name);
}

std::string Parameters::display(const ParameterInfo& p, float value) const
{
  AudioUnitParameterStringFromValue request{};
  request.inParamID = p.id;
  request.inValue = &value;
  UInt32 size = sizeof(request);
  if (AudioUnitGetProperty(mUnit, kAudioUnitProperty_ParameterStringFromValue,
                           kAudioUnitScope_Global, 0, &request, &size) != noErr ||
      !request.outString)
    return formatValue(value);
  CFRef<CFStringRef> text(request.outString);
  return toString(text.get());
}

void Parameters::assign(const std::string& assignment)
{
  const auto eq = assignment.find('=');
  // "NAME" and "=5" fail here, while "NAME=1=2" splits at the first sign and fails below because
  // "1=2" is not a number.
  if (eq == std::string::npos || eq == 0)
    throw HostError("--set " + assignment + ": expected NAME=VALUE");
  const ParameterInfo& p = find(assignment.substr(0, eq));
  const std::string text = assignment.substr(eq + 1);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod skips leading blanks and stops at the first character it cannot use, so " 5" is caught
  // by isspace and "5dB" by *end. NaN has to be refused here, since both range comparisons below
  // would be false for it.
  if (text.empty() || *end != '\0' || !std::isfinite(v) ||
      std::isspace(static_cast<unsigned char>(text[0])))
    throw HostError("--set " + assignment + ": \"" + text + "\" is not a number");
  if (v < p.minValue || v > p.maxValue)
    throw HostError("--set " + assignment + ": " + p.name + " takes " + formatValue(p.minValue) +
                    " to " + formatValue(p.maxValue));
  set(p, static_cast<float>(v));
}

} // namespace tovrix::host

/*
 * Holds one parameter's value and converts it between plain units, the normalized scale and
 * display text. An Init call comes first: it stores the texts, value and default through
 * InitCommon, then the range and taper that the conversions read. SetValue and SetNormalized both
 * filter NaN and limit the result before an atomic store, while GetNormalized and GetNonNormalized
 * are inverses inside the range. Display texts sit in a growing array searched from the front, so
 * the earliest entry for a value wins.
 */
#include "core/IParam.h"

#include "core/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

void IParam::InitCommon(ParamType type, const char* name, double defaultVal, const char* label,
                        const char* group)
{
  // A later Init of another kind replaces range and texts but not the kind: InitDouble after
  // InitInt still leaves SetNormalized rounding to the step.
  if (mType == kParamNone) mType = type;
  CopyText(mName, name);
  CopyText(mLabel, label);
  CopyText(mParamGroup, group);
  mValue.store(defaultVal, std::memory_order_relaxed);
  mDefault = defaultVal;
}

void IParam::SetRange(double minVal, double maxVal, double step, int displayPrecision)
{
  mMin = minVal;
  // With a positive step the range is never empty, which keeps the division in GetNormalized away
  // from zero.
  mMax = std::max(minVal + step, maxVal);
  mStep = step;
  mDisplayPrecision = displayPrecision;
}

void IParam::InitBool(const char* name, bool defaultVal, const char* label, const char* group)
{
  InitCommon(kParamBool, name, defaultVal ? 1.0 : 0.0, label, group);
  SetRange(0.0, 1.0, 1.0, 0);
  mShape = 1.0;
  SetDisplayText(0, "off");
  SetDisplayText(1, "on");
}

void IParam::InitEnum(const char* name, int defaultVal, int nEnums, const char* label,
                      const char* group)
{
  InitCommon(kParamEnum, name, defaultVal, label, group);
  // Values count from 0, so 3 enums give 0..2; a single one still gets 0..1.
  SetRange(0.0, std::max(1.0, nEnums - 1.0), 1.0, 0);
  mShape = 1.0;
}

void IParam::InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label,
                     const char* group)
{
  InitCommon(kParamInt, name, defaultVal, label, group);
  SetRange(minVal, maxVal, 1.0, 0);
  mShape = 1.0;
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal,
                        double step, const char* label, const char* group, double shape)
{
  InitCommon(kParamDouble, name, defaultVal, label, group);
  int precision = 0;
  // Counts the multiplications by ten that make the step whole: 0.25, 2.5, 25 gives 2 decimals.
  // The cap ends the loop for steps that never become whole.
  for (double s = step; s != std::floor(s) && precision < MAX_PARAM_DISPLAY_PRECISION; s *= 10.0)
    ++precision;
  SetRange(minVal, maxVal, step, precision);
  SetShape(shape);
}

void IParam::SetShape(double shape)
{
  // GetNormalized divides by the shape, so 0 must not be stored.
  if (shape != 0.0) mShape = shape;
}

void IParam::SetDisplayText(int value, const char* text)
{
  const int n = mDisplayTexts.GetSize();
  // Resize may move the array, so the reference is taken afterwards, and text pointers handed out
  // earlier are no longer valid.
  DisplayTextEntry& entry = mDisplayTexts.Resize(n + 1)[n];
  entry.mValue = value;
  CopyText(entry.mText, text);
}

void IParam::SetValue(double value)
{
  // NaN fails both comparisons below and would be stored unchanged.
  if (std::isnan(value)) return;
  mValue.store(value < mMin ? mMin : std::min(value, mMax), std::memory_order_relaxed);
}

void IParam::SetNormalized(double normalized)
{
  double v = GetNonNormalized(normalized);
  // On a range of 0..10 with shape 1, 0.26 gives 2.6, then floor(3.1) = 3.
  if (mType != kParamDouble) v = std::floor(v / mStep + 0.5) * mStep;
  // NaN (a NaN argument, a taper of a value below 0, or an empty range met by an infinite
  // one) never enters; every other value, infinities too, is kept inside the range, so a
  // normalized value outside [0, 1] from a file or a host cannot leave the parameter out of it.
  if (std::isnan(v)) return;
  mValue.store(std::clamp(v, mMin, mMax), std::memory_order_relaxed);
}

double IParam::GetNormalized(double plainValue) const
{
  // Limiting first keeps the base of pow within 0..1; a negative base with a fractional exponent
  // gives NaN. With range 0..100 and shape 2, 25 becomes 0.5, and GetNonNormalized(0.5) returns
  // 25.
  const double v = plainValue < mMin ? mMin : std::min(plainValue, mMax);
  return std::pow((v - mMin) / (mMax - mMin), 1.0 / mShape);
}

double IParam::GetNonNormalized(double normalized) const
{
  return mMin + (mMax - mMin) * std::pow(normalized, mShape);
}

double IParam::DBToAmp() const
{
  return std::exp(GetValue() * 0.1151292546497);
}

const char* IParam::FindDisplayText(double truncatedValue) const
{
  for (int i = 0; i < mDisplayTexts.GetSize(); ++i)
  {
    if (mDisplayTexts.Get()[i].mValue == truncatedValue) return mDisplayTexts.Get()[i].mText;
  }
  return "";
}

void IParam::GetDisplayForHost(double value, bool normalized, char* out, bool withDisplayText) const
{
  if (normalized) value = GetNonNormalized(value);
  // Truncation stays in doubles, so a value far outside the int range (a host may pass any)
  // still prints its digits instead of overflowing a conversion.
  const double truncated = std::trunc(value) + 0.0;
  if (withDisplayText)
  {
    const char* text = FindDisplayText(truncated);
    // An empty text counts as no text, and the number is printed instead.
    if (*text)
    {
      CopyText(out, MAX_PARAM_DISPLAY_LEN, text);
      return;
    }
  }
  const double sign = mNegateDisplay ? -1.0 : 1.0;
  // Adding 0.0 turns a negative zero into a positive one, so a negated 0 prints "0" and not "-0".
  // The text lookup above used the value before negation.
  if (mDisplayPrecision == 0)
    std::snprintf(out, MAX_PARAM_DISPLAY_LEN, "%.0f", sign * truncated + 0.0);
  else
    std::snprintf(out, MAX_PARAM_DISPLAY_LEN, "%.*f", mDisplayPrecision, sign * value);
}

const char* IParam::GetDisplayText(int value) const
{
  return FindDisplayText(value);
}

const char* IParam::GetDisplayTextAtIdx(int idx, int* pValue) const
{
  if (idx < 0 || idx >= mDisplayTexts.GetSize()) return "";
  const DisplayTextEntry& entry = mDisplayTexts.Get()[idx];
  if (pValue) *pValue = entry.mValue;
  return entry.mText;
}

// Reverse of GetDisplayText. Entries sharing a text resolve to the first one, and *pValue stays
// untouched when nothing matches.
bool IParam::MapDisplayText(const char* text, int* pValue) const
{
  for (int i = 0; i < mDisplayTexts.GetSize(); ++i)
  {
    const DisplayTextEntry& entry = mDisplayTexts.Get()[i];
    if (std::strcmp(entry.mText, text) == 0)
    {
      *pValue = entry.mValue;
      return true;
    }
  }
  return false;
}

const char* IParam::GetLabelForHost() const
{
  // Truncates as GetDisplayForHost does, so the label disappears for the same values that show a
  // text.
  return *FindDisplayText(std::trunc(GetValue())) ? "" : mLabel;
}

void IParam::GetBounds(double* pMin, double* pMax) const
{
  *pMin = mMin;
  *pMax = mMax;
}

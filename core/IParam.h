#pragma once

#include "core/TypedBuf.h"

#include <atomic>
#include <limits>

// Room of a parameter's name, label, group and display texts, terminator included. Longer
// texts are cut to fit.
constexpr int MAX_PARAM_NAME_LEN = 32;
// The most decimals a display string shows; InitDouble derives them from the step.
constexpr int MAX_PARAM_DISPLAY_PRECISION = 6;
// Room GetDisplayForHost needs for any double, terminator included: a sign, every integer digit
// of the largest double, the point and the decimals.
constexpr int MAX_PARAM_DISPLAY_LEN =
    1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + MAX_PARAM_DISPLAY_PRECISION + 1;

// One automatable parameter: its kind, current value in its own units, range, step, taper,
// texts for the host and optional texts for particular integer values.
//
// Hosts and controls exchange normalized values (0..1); the plug-in's processing reads the
// plain value. IParam takes no lock: callers that change a value hold the plug-in's mutex.
// The value itself is atomic (relaxed), because the audio thread reads it without the lock.
//
// A NaN never enters the value: SetValue and SetNormalized leave it unchanged for one.
class IParam
{
public:
  enum ParamType : int
  {
    kParamNone = 0,
    kParamBool,
    kParamInt,
    kParamEnum,
    kParamDouble
  };

  struct DisplayTextEntry
  {
    int mValue;
    char mText[MAX_PARAM_NAME_LEN];
  };

  IParam() = default;
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  // The first Init call decides the kind for good; every call sets the names, the range and
  // the value and default.
  void InitBool(const char* name, bool defaultVal, const char* label = "", const char* group = "");
  void InitEnum(const char* name, int defaultVal, int nEnums, const char* label = "",
                const char* group = "");
  void InitInt(const char* name, int defaultVal, int minVal, int maxVal, const char* label = "",
               const char* group = "");
  // A shape of 0 keeps the current shape.
  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", const char* group = "", double shape = 1.0);

  // Ignored when exactly 0.
  void SetShape(double shape);
  // Appends (value, text); an existing entry for the value is not replaced.
  void SetDisplayText(int value, const char* text);

  // Clamped into [min, max], not rounded to the step.
  void SetValue(double value);
  double GetValue() const { return mValue.load(std::memory_order_relaxed); }

  // Plain value from a normalized one; rounded half up onto the step for all but double
  // parameters, then limited to [min, max].
  void SetNormalized(double normalized);
  double GetNormalized() const { return GetNormalized(GetValue()); }
  double GetNormalized(double plainValue) const;
  // min + (max - min) * normalized ^ shape; no clamping.
  double GetNonNormalized(double normalized) const;
  // The value read as decibels, as a linear factor.
  double DBToAmp() const;

  // Writes the display string of a value (plain, or normalized when `normalized`) into out,
  // which holds MAX_PARAM_DISPLAY_LEN bytes. With withDisplayText, a non-empty display text
  // for the value truncated toward zero is used; otherwise the number with the display
  // precision ("%d" for 0 decimals, truncated toward zero).
  void GetDisplayForHost(double value, bool normalized, char* out,
                         bool withDisplayText = true) const;
  // "" when no entry has the value.
  const char* GetDisplayText(int value) const;
  int GetNDisplayTexts() const { return mDisplayTexts.GetSize(); }
  // "" (and *pValue untouched) for an index outside 0..count-1.
  const char* GetDisplayTextAtIdx(int idx, int* pValue = nullptr) const;
  // Exact byte comparison; on success stores the entry's value.
  bool MapDisplayText(const char* text, int* pValue) const;

  const char* GetNameForHost() const { return mName; }
  // "" while a non-empty display text exists for the current value; otherwise the label.
  const char* GetLabelForHost() const;
  const char* GetParamGroupForHost() const { return mParamGroup; }

  ParamType Type() const { return mType; }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  void GetBounds(double* pMin, double* pMax) const;
  double GetStep() const { return mStep; }
  double GetShape() const { return mShape; }
  double GetDefault() const { return mDefault; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  bool GetNegateDisplay() const { return mNegateDisplay; }
  bool GetCanAutomate() const { return mCanAutomate; }
  bool GetIsMeta() const { return mIsMeta; }

private:
  void InitCommon(ParamType type, const char* name, double defaultVal, const char* label,
                  const char* group);
  void SetRange(double minVal, double maxVal, double step, int displayPrecision);
  // The first non-empty text of the entries for a value already truncated toward zero.
  const char* FindDisplayText(double truncatedValue) const;

  ParamType mType = kParamNone;
  std::atomic<double> mValue{0.0};
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mShape = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  char mName[MAX_PARAM_NAME_LEN] = "";
  char mLabel[MAX_PARAM_NAME_LEN] = "";
  char mParamGroup[MAX_PARAM_NAME_LEN] = "";
  bool mNegateDisplay = false;
  bool mCanAutomate = true;
  bool mIsMeta = false;
  TypedBuf<DisplayTextEntry> mDisplayTexts;
};

/*
 * Reads control port values as parameter values and answers the host's time signature query.
 */
#include "lv2/IEffectLV2Base.h"

IEffectLV2Base::IEffectLV2Base(const IEffectDescription& description)
    : IEffectBase(description, kAPILV2), mDescription(description),
      mBypassParam(description.mLV2.mBypassParam)
{
}

double IEffectLV2Base::FromControlPort(int paramIdx, float value) const
{
  // A negative mBypassParam matches no port; on the switch 0.3 reads as 1, NaN as 0.
  if (paramIdx == mBypassParam && mBypassParam >= 0) return value > 0.0f ? 1.0 : 0.0;
  return value;
}

void IEffectLV2Base::GetTimeSig(int* numerator, int* denominator)
{
  if (numerator) *numerator = 0;
  if (denominator) *denominator = 0;
}

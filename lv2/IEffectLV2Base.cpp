#include "lv2/IEffectLV2Base.h"

IEffectLV2Base::IEffectLV2Base(const IEffectDescription& description)
    : IEffectBase(description, kAPILV2), mDescription(description)
{
}

void IEffectLV2Base::GetTimeSig(int* numerator, int* denominator)
{
  if (numerator) *numerator = 0;
  if (denominator) *denominator = 0;
}

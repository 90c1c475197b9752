/*
 * Translates blend and font quality settings into the imaging kit's constants, with a fallback for
 * null blends and unlisted values.
 */
#include "graphics/KitBridge.h"

#include "ImagingKit/FontEmulation.h"
#include "ImagingKit/KitModes.h"

float KitAlpha(const IChannelBlend* blend)
{
  return blend ? blend->mWeight : 1.0f;
}

int KitMode(const IChannelBlend* blend)
{
  switch (blend ? blend->mMethod : IChannelBlend::kBlendNone)
  {
  // Clobber is the one method without KIT_BLIT_USE_ALPHA, so source pixels replace the target
  // whatever their alpha.
  case IChannelBlend::kBlendClobber:
    return KIT_BLIT_MODE_COPY;
  case IChannelBlend::kBlendAdd:
    return KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA;
  case IChannelBlend::kBlendColorDodge:
    return KIT_BLIT_MODE_DODGE | KIT_BLIT_USE_ALPHA;
  default:
    return KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA;
  }
}

int KitFontQuality(int quality)
{
  switch (quality)
  {
  case IText::kQualityDefault:
    return DEFAULT_QUALITY;
  case IText::kQualityAntiAliased:
  // ClearType has no case of its own and gets plain antialiasing.
  case IText::kQualityClearType:
    return ANTIALIASED_QUALITY;
  default:
    return NONANTIALIASED_QUALITY;
  }
}

#pragma once

// The Component Manager description a host finds a plug-in by, from the plug-in's description.

#include <CoreServices/CoreServices.h>

#include "core/IEffectDescription.h"

constexpr ComponentDescription AUComponentDescription(const IEffectDescription& description)
{
  return {static_cast<OSType>(description.mAU.mComponentType),
          static_cast<OSType>(description.mUniqueID), static_cast<OSType>(description.mMfrID), 0,
          0};
}

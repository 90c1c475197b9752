#pragma once
// Colour spaces. Every space of the stand-in is an RGB space; colours are not converted between
// them, so the display's space and the device space draw alike.

#include "CoreGraphics/CGBase.h"

using CGColorSpaceRef = struct CGColorSpace*;

enum CGColorSpaceModel : std::int32_t
{
  kCGColorSpaceModelUnknown = -1,
  kCGColorSpaceModelRGB = 1
};

CG_EXTERN CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
CG_EXTERN CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
CG_EXTERN void CGColorSpaceRelease(CGColorSpaceRef space);
CG_EXTERN CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
CG_EXTERN size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);

/*
 * Hands out reference-counted colour spaces that all stand for RGB: one that is not null reports
 * three components, without alpha, and null reports an unknown model and none.
 */
#include "CGObjects.h"

CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void)
{
  return new CGColorSpace();
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space)
{
  return CGRetainObject(space);
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
  CGReleaseObject(space);
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space)
{
  return space != nullptr ? kCGColorSpaceModelRGB : kCGColorSpaceModelUnknown;
}

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space)
{
  return space != nullptr ? 3 : 0;
}

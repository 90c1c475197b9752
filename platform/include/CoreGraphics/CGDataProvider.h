#pragma once
// A data provider hands out bytes the caller keeps; the release callback runs when the last
// reference goes, so the caller knows when the bytes are no longer read.

#include "CoreGraphics/CGBase.h"

using CGDataProviderRef = struct CGDataProvider*;
using CGDataProviderReleaseDataCallback = void (*)(void* info, const void* data, size_t size);

CG_EXTERN CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                                         CGDataProviderReleaseDataCallback release);
CG_EXTERN CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
CG_EXTERN void CGDataProviderRelease(CGDataProviderRef provider);

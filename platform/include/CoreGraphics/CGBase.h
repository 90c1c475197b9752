#pragma once
// Linkage and scalar types of the CoreGraphics stand-in. The calls keep C linkage, as the
// platform's do.

#include <cstddef>
#include <cstdint>

#define CG_EXTERN extern "C" __attribute__((visibility("default")))

using CGFloat = double;

using CGError = std::int32_t;
enum : CGError
{
  kCGErrorSuccess = 0,
  kCGErrorFailure = 1000,
  kCGErrorIllegalArgument = 1001
};

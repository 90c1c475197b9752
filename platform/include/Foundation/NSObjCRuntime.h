#pragma once
// Scalar types and linkage shared by the Foundation and AppKit headers.

#include <cstdint>
#include <limits>

// Classes and functions that a bundle built with hidden visibility uses or subclasses must
// stay visible, so that its vtables and type checks resolve against this library.
#define NS_EXPORT __attribute__((visibility("default")))

using NSInteger = long;
using NSUInteger = unsigned long;
using NSTimeInterval = double;
using unichar = std::uint16_t;

inline constexpr NSInteger NSNotFound = std::numeric_limits<NSInteger>::max();

enum NSComparisonResult : NSInteger
{
  NSOrderedAscending = -1,
  NSOrderedSame = 0,
  NSOrderedDescending = 1
};

struct NSRange
{
  NSUInteger location = 0;
  NSUInteger length = 0;
};

inline NSRange NSMakeRange(NSUInteger location, NSUInteger length)
{
  return {location, length};
}

#pragma once
// One 32-bit pixel: bytes in memory A, R, G, B, i.e. the little-endian value A | R<<8 | G<<16 |
// B<<24.

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the pixel byte order A, R, G, B assumes a little-endian machine");

using KitPixel = std::uint32_t;

constexpr KitPixel KitPackPixel(int a, int r, int g, int b)
{
  return static_cast<KitPixel>(a & 0xff) | static_cast<KitPixel>(r & 0xff) << 8 |
         static_cast<KitPixel>(g & 0xff) << 16 | static_cast<KitPixel>(b & 0xff) << 24;
}

constexpr int KitPixelA(KitPixel p)
{
  return static_cast<int>(p & 0xff);
}
constexpr int KitPixelR(KitPixel p)
{
  return static_cast<int>((p >> 8) & 0xff);
}
constexpr int KitPixelG(KitPixel p)
{
  return static_cast<int>((p >> 16) & 0xff);
}
constexpr int KitPixelB(KitPixel p)
{
  return static_cast<int>((p >> 24) & 0xff);
}

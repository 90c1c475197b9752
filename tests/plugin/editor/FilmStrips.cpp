#include "tests/plugin/editor/FilmStrips.h"

#include <ImagingKit/KitPNG.h>

std::unique_ptr<KitMemBitmap> ToKitBitmap(const WindowPixels& pixels)
{
  auto bitmap = std::make_unique<KitMemBitmap>(static_cast<int>(pixels.width()),
                                               static_cast<int>(pixels.height()));
  for (size_t y = 0; y < pixels.height(); ++y)
    for (size_t x = 0; x < pixels.width(); ++x)
    {
      const auto rgb = pixels.rgb(x, y);
      bitmap->getBits()[y * static_cast<size_t>(bitmap->getRowSpan()) + x] =
          KitPackPixel(255, rgb[0], rgb[1], rgb[2]);
    }
  return bitmap;
}

FilmStrip::FilmStrip(const std::string& bundlePath, const char* file, int frames)
    : mBitmap(KitLoadPNG((bundlePath + "/Contents/Resources/" + file).c_str())), mFrames(frames)
{
}

std::vector<int> FilmStrip::FramesShown(const WindowPixels& window, int scale, int x, int y,
                                        int panelWidth, int panelHeight) const
{
  std::vector<int> shown;
  for (int frame = 1; frame <= mFrames; ++frame)
  {
    bool all = true;
    int compared = 0;
    for (int sy = 0; sy < FrameHeight() && all; ++sy)
      for (int sx = 0; sx < Width() && all; ++sx)
      {
        const int ex = x + sx, ey = y + sy;
        const KitPixel p =
            mBitmap->getBits()[((frame - 1) * FrameHeight() + sy) * mBitmap->getRowSpan() + sx];
        if (KitPixelA(p) != 255 || ex < 0 || ey < 0 || ex >= panelWidth || ey >= panelHeight)
          continue;
        const std::array<std::uint8_t, 3> expected{static_cast<std::uint8_t>(KitPixelR(p)),
                                                   static_cast<std::uint8_t>(KitPixelG(p)),
                                                   static_cast<std::uint8_t>(KitPixelB(p))};
        for (int j = 0; j < scale * scale; ++j)
          all = all && window.rgb(static_cast<size_t>(ex * scale + j % scale),
                                  static_cast<size_t>(ey * scale + j / scale)) == expected;
        ++compared;
      }
    if (all && compared > 0) shown.push_back(frame);
  }
  return shown;
}

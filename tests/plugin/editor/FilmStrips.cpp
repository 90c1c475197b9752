/*
 * Loads a film strip and finds which of its frames a captured window shows, testing each frame
 * pixel by pixel at the window's scale.
 */
#include "tests/plugin/editor/FilmStrips.h"

#include <ImagingKit/KitPNG.h>

FilmStrip::FilmStrip(const std::string& bundlePath, const char* file, int frames)
    : mBitmap(KitLoadPNG((bundlePath + "/Contents/Resources/" + file).c_str())), mFrames(frames)
{
}

std::vector<int> FilmStrip::FramesShown(const KitBitmap& window, int scale, int x, int y,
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
        // Each strip pixel must fill a square of scale by scale window pixels: at scale 2, j = 3
        // is row 3 / 2 = 1, column 3 % 2 = 1, the lower right one.
        for (int j = 0; j < scale * scale; ++j)
        {
          const KitPixel w = window.getBits()[(ey * scale + j / scale) * window.getRowSpan() +
                                              ex * scale + j % scale];
          all = all && KitPixelR(w) == KitPixelR(p) && KitPixelG(w) == KitPixelG(p) &&
                KitPixelB(w) == KitPixelB(p);
        }
        ++compared;
      }
    // A frame with no pixel compared proves nothing, so it is not reported.
    if (all && compared > 0) shown.push_back(frame);
  }
  return shown;
}

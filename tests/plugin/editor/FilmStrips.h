#pragma once
// The equalizer editor's pictures as the bundle ships them, and what a window shows of them.

#include <ImagingKit/KitBitmap.h>

#include <memory>
#include <string>
#include <vector>

// A film strip of the bundle's resources, frames stacked top to bottom.
class FilmStrip
{
public:
  FilmStrip(const std::string& bundlePath, const char* file, int frames);

  bool Loaded() const { return mBitmap != nullptr; }
  int Width() const { return mBitmap->getWidth(); }
  int FrameHeight() const { return mBitmap->getHeight() / mFrames; }

  // The frames (counted from 1) every opaque pixel of which appears unchanged in the window of
  // an editor panelWidth by panelHeight at the scale, with the strip's frame placed at (x, y);
  // pixels outside the panel are not compared. One frame when the window shows that frame.
  std::vector<int> FramesShown(const KitBitmap& window, int scale, int x, int y, int panelWidth,
                               int panelHeight) const;

private:
  std::unique_ptr<KitBitmap> mBitmap;
  int mFrames;
};

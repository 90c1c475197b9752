#pragma once
// A film strip: the frames of one picture stacked top to bottom, as the editor loads them.

#include "Layout.h"

#include "ImagingKit/KitMemBitmap.h"

#include <memory>
#include <string>

namespace artwork
{

class Strip
{
public:
  explicit Strip(Picture id);

  // Places a premultiplied frame (counted from 1) into the strip, with its alpha made straight
  // again as PNG files and the editor's blits expect it.
  void setFrame(int frame, const KitMemBitmap& premultiplied);

  // Writes the strip as dir/<file name>; false on failure.
  bool write(const std::string& dir) const;

private:
  const PictureInfo* mInfo;
  std::unique_ptr<KitMemBitmap> mPixels;
};

} // namespace artwork

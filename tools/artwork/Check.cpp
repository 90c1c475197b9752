/*
 * Compares the film strips on disk with the editor's layout tables and reports each mismatch on
 * stderr. checkArtwork() first tests the control rectangles, which needs no files, and then loads
 * the strips one by one. Faults are collected in a flag instead of ending the run, so one run
 * shows them together.
 */
#include "Check.h"

#include "Layout.h"

#include "ImagingKit/KitPNG.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace artwork
{
namespace
{

// How far the layout may place a control outside the panel.
constexpr int kOutsideAllowance = 8;

// a and b count from 0 here, while the messages count frames from 1.
bool framesAlike(const KitBitmap& bm, int frameHeight, int a, int b)
{
  // Compares the visible width and not the row span, since a row may be stored wider than the
  // picture.
  const std::size_t rowBytes = static_cast<std::size_t>(bm.getWidth()) * sizeof(KitPixel);
  for (int y = 0; y < frameHeight; ++y)
  {
    const KitPixel* ra = bm.getBits() + (a * frameHeight + y) * bm.getRowSpan();
    const KitPixel* rb = bm.getBits() + (b * frameHeight + y) * bm.getRowSpan();
    if (std::memcmp(ra, rb, rowBytes) != 0) return false;
  }
  return true;
}

bool checkPicture(const std::string& dir, const PictureInfo& info)
{
  const std::string path = dir + "/" + std::string(info.file);
  const std::unique_ptr<KitBitmap> bm(KitLoadPNG(path.c_str()));
  if (!bm)
  {
    std::fprintf(stderr, "%s: missing or unreadable\n", path.c_str());
    return false;
  }
  const int height = info.frames * info.frameHeight;
  // Has to pass before the frames are compared: framesAlike() reads rows up to frames *
  // frameHeight and does not check the bitmap's height.
  if (bm->getWidth() != info.width || bm->getHeight() != height)
  {
    std::fprintf(stderr, "%s: %d x %d, the layout needs %d x %d (%d frames of %d)\n", path.c_str(),
                 bm->getWidth(), bm->getHeight(), info.width, height, info.frames,
                 info.frameHeight);
    return false;
  }
  bool ok = true;
  // Each pair is compared once, and a strip with several equal pairs reports them all.
  for (int a = 0; a < info.frames; ++a)
    for (int b = a + 1; b < info.frames; ++b)
      if (framesAlike(*bm, info.frameHeight, a, b))
      {
        std::fprintf(stderr, "%s: frames %d and %d are the same\n", path.c_str(), a + 1, b + 1);
        ok = false;
      }
  return ok;
}

struct Box
{
  int left, top, right, bottom;
};

// The rectangle takes one frame's height, not the whole strip's, because a control shows one frame
// at a time.
Box boxOf(const Control& c)
{
  const PictureInfo& info = pictureInfo(c.picture);
  return {c.x, c.y, c.x + info.width, c.y + info.frameHeight};
}

bool checkLayout()
{
  bool ok = true;
  for (std::size_t i = 0; i < kControls.size(); ++i)
  {
    const Box a = boxOf(kControls[i]);
    const std::string_view name = pictureInfo(kControls[i].picture).file;
    // The allowance is inclusive: a left edge at -8 passes and one at -9 is reported.
    if (a.left < -kOutsideAllowance || a.top < -kOutsideAllowance ||
        a.right > kPanelWidth + kOutsideAllowance || a.bottom > kPanelHeight + kOutsideAllowance)
    {
      // A string_view need not end in a null character, so its length is passed along with it.
      std::fprintf(stderr, "%.*s: rectangle (%d, %d, %d, %d) leaves the panel\n",
                   static_cast<int>(name.size()), name.data(), a.left, a.top, a.right, a.bottom);
      ok = false;
    }
    for (std::size_t j = i + 1; j < kControls.size(); ++j)
    {
      const Box b = boxOf(kControls[j]);
      // Strict comparisons let neighbours touch: a right edge at 40 and a left edge at 40 do not
      // overlap.
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
      {
        const std::string_view other = pictureInfo(kControls[j].picture).file;
        std::fprintf(stderr, "%.*s and %.*s overlap\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(other.size()), other.data());
        ok = false;
      }
    }
  }
  return ok;
}

} // namespace

bool checkArtwork(const std::string& imageDir)
{
  bool ok = checkLayout();
  // The call stands left of && so that it still runs after an earlier fault.
  for (const PictureInfo& info : kPictures)
    ok = checkPicture(imageDir, info) && ok;
  return ok;
}

} // namespace artwork

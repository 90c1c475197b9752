// KitLoadPNG on arbitrary file contents: into a new bitmap and into one the caller holds. A
// decoded image is read whole, so a size that disagrees with the pixels is caught.

#include "ScratchFile.h"

#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitPNG.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
// Reads every pixel of the image; a result that depends on all of them keeps the reads.
std::uint32_t Checksum(const KitBitmap& bmp)
{
  std::uint32_t sum = 0;
  for (int y = 0; y < bmp.getHeight(); ++y)
    for (int x = 0; x < bmp.getWidth(); ++x)
      sum = sum * 31 + static_cast<std::uint32_t>(bmp.getBits()[y * bmp.getRowSpan() + x]);
  return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ScratchFile file(data, size);
  const std::unique_ptr<KitBitmap> made(KitLoadPNG(file.Path().c_str()));

  KitMemBitmap held(3, 5, 4);
  KitBitmap* const into = KitLoadPNG(file.Path().c_str(), &held);
  // Both loads decode the same file: both fail, or both give the same pixels.
  if ((made == nullptr) != (into == nullptr)) std::abort();
  if (made == nullptr) return 0;
  if (into != &held || held.getWidth() != made->getWidth() ||
      held.getHeight() != made->getHeight() || Checksum(held) != Checksum(*made))
    std::abort();
  return 0;
}

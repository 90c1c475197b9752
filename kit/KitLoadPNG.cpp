// PNG decoding on libpng. libpng reports errors by longjmp; the function that calls setjmp
// keeps only trivially destructible locals and leaves every owning object to its caller, so
// the jump skips no destructor.

#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitPNG.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

struct FileCloser
{
  // unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Lives in KitLoadPNG's frame, above the setjmp, so a jump out of libpng leaves both vectors
// intact and they are freed by the normal return. The entries of rows point into pixels, so pixels
// must not be resized once rows is filled.
struct Decoded
{
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<KitPixel> pixels;
  std::vector<png_bytep> rows;
};

// libpng requires that an error handler does not return; the jump lands at the setjmp in decode.
[[noreturn]] void onError(png_structp png, png_const_charp)
{
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Every colour type and depth becomes 8-bit A, R, G, B.
void requestArgb(png_structp png, png_infop info)
{
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  // The source's own alpha moves from last to first; without one, a constant 255 is put before
  // each pixel. An RGB pixel 10, 20, 30 becomes 255, 10, 20, 30.
  if ((colorType & PNG_COLOR_MASK_ALPHA) || transparency)
    png_set_swap_alpha(png);
  else
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
  png_set_interlace_handling(png);
  // Comes after all the requests: it applies them to info, so that png_get_rowbytes reports the
  // converted row size that decode checks.
  png_read_update_info(png, info);
}

bool decode(png_structp png, png_infop info, std::FILE* file, Decoded& out)
{
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // readFile has already consumed the eight signature bytes, so libpng must not look for them
  // again.
  png_set_sig_bytes(png, 8);
  png_set_user_limits(png, KIT_MAX_BITMAP_SIDE, KIT_MAX_BITMAP_SIDE);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  // The product is formed in 64 bits and checked before anything is allocated from the file's
  // header.
  if (w == 0 || h == 0 || static_cast<long long>(w) * h > KIT_MAX_BITMAP_PIXELS) return false;
  requestArgb(png, info);
  // Rows are laid out exactly w pixels apart, so a converted row of any other size would overrun
  // its neighbour or leave gaps.
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) return false;
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<std::size_t>(w) * h, 0);
  out.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    out.rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + static_cast<std::size_t>(y) * w);
  png_read_image(png, out.rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool readFile(std::FILE* file, Decoded& out)
{
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0)
    return false;
  // Destroyed also when decoding throws (an allocation of the pixels that fails).
  struct ReadStructs
  {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~ReadStructs()
    {
      if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
  } structs;
  // A failed png or info allocation leaves info null and stops here, before decode uses either.
  return structs.info && decode(structs.png, structs.info, file, out);
}

bool store(const Decoded& image, KitBitmap& target)
{
  const int w = static_cast<int>(image.width);
  const int h = static_cast<int>(image.height);
  if (!target.resize(w, h)) return false;
  // Copied row by row because the target may pad its rows: at width 5 and row span 8, row 2 goes
  // from offset 10 to offset 16.
  for (int y = 0; y < h; ++y)
    std::memcpy(target.getBits() + static_cast<std::size_t>(y) * target.getRowSpan(),
                image.pixels.data() + static_cast<std::size_t>(y) * w,
                static_cast<std::size_t>(w) * sizeof(KitPixel));
  return true;
}

} // namespace

// Returns bmp itself when one is given, otherwise a new bitmap, and null on failure. A given
// bitmap is not touched until the whole file has been decoded.
KitBitmap* KitLoadPNG(const char* filename, KitBitmap* bmp)
{
  if (!filename) return nullptr;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(filename, "rb"));
  Decoded image;
  if (!file || !readFile(file.get(), image)) return nullptr;
  if (bmp) return store(image, *bmp) ? bmp : nullptr;
  auto made = std::make_unique<KitMemBitmap>();
  // The new bitmap goes to the caller, who owns it from here on.
  return store(image, *made) ? made.release() : nullptr;
}

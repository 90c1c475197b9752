// PNG encoding on libpng, into a temporary file beside the target that is renamed over it once
// complete. As in the reader, setjmp sits in a function without owning locals.

#include "ImagingKit/KitPNG.h"

#include <png.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

[[noreturn]] void onError(png_structp png, png_const_charp)
{
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

bool encode(png_structp png, png_infop info, std::FILE* file, const KitBitmap& bmp,
            std::vector<png_bytep>& rows)
{
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bmp.getWidth()),
               static_cast<png_uint_32>(bmp.getHeight()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_swap_alpha(png); // our A, R, G, B rows become the file's R, G, B, A
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

bool writeFile(std::FILE* file, const KitBitmap& bmp)
{
  // libpng copies each row before transforming it, so the rows are only read.
  std::vector<png_bytep> rows(static_cast<std::size_t>(bmp.getHeight()));
  for (int y = 0; y < bmp.getHeight(); ++y)
    rows[static_cast<std::size_t>(y)] = reinterpret_cast<png_bytep>(
        const_cast<KitPixel*>(bmp.getBits() + static_cast<std::size_t>(y) * bmp.getRowSpan()));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool ok = info && encode(png, info, file, bmp, rows);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return ok;
}

// Opens a new file next to the target, created with the usual permissions less the umask.
std::FILE* openTemporary(const std::string& target, std::string& name)
{
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    name = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
    {
      std::FILE* file = ::fdopen(fd, "wb");
      if (!file)
      {
        ::close(fd);
        ::unlink(name.c_str());
      }
      return file;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

} // namespace

bool KitWritePNGStream(std::FILE* file, const KitBitmap* bmp)
{
  if (!file || !bmp || bmp->getWidth() <= 0 || bmp->getHeight() <= 0) return false;
  return writeFile(file, *bmp) && std::fflush(file) == 0;
}

bool KitWritePNG(const char* filename, const KitBitmap* bmp)
{
  if (!filename || !*filename || !bmp || bmp->getWidth() <= 0 || bmp->getHeight() <= 0)
    return false;
  const std::string target(filename);
  std::string temporary;
  std::FILE* file = openTemporary(target, temporary);
  if (!file) return false;
  bool ok = writeFile(file, *bmp);
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

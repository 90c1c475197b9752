#pragma once
// The process's FreeType library and Fontconfig, shared by every platform font. Each font holds
// a reference, so the library outlives the last font however late that font is deleted.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <mutex>
#include <string>

namespace kit
{

class FontLibrary
{
public:
  // The shared library, or null when FreeType cannot start.
  static std::shared_ptr<FontLibrary> acquire();

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary();

  FT_Library handle() const { return mLibrary; }

  // FreeType and Fontconfig calls are made under this lock: a library and its faces are not
  // safe to use from two threads at once.
  std::recursive_mutex& mutex() { return mMutex; }

  // The font file and face index that best match a family, weight (1..1000, 0 for normal) and
  // slant; a family that is not installed gives the closest installed one. Call with the lock
  // held.
  bool findFace(const char* family, int weight, bool italic, std::string& file, int& index) const;

private:
  explicit FontLibrary(FT_Library library) : mLibrary(library) {}

  FT_Library mLibrary;
  std::recursive_mutex mMutex;
};

} // namespace kit

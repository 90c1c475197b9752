#pragma once
// This module's FreeType library and Fontconfig configuration, shared by every font it makes.
// Each font holds a reference, so the library outlives the last font however late that font is
// deleted. The configuration is its own, not Fontconfig's process default: a host and a bundle
// each link the kit, and one of them letting go must not take the other's fonts away.

#include <fontconfig/fontconfig.h>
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
  FontLibrary(FT_Library library, FcConfig* config) : mLibrary(library), mConfig(config) {}

  FT_Library mLibrary;
  FcConfig* mConfig;
  std::recursive_mutex mMutex;
};

} // namespace kit

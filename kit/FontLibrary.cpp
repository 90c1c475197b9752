#include "FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace kit
{

namespace
{

// Mac faces the editor may ask for, each with the face that stands in for it here (from
// fonts-dejavu-core, so pictures come out the same on every machine) and its generic family.
struct FaceAlias
{
  const char* face;
  const char* standIn;
  const char* generic;
};
constexpr FaceAlias kAliases[] = {
    {"Monaco", "DejaVu Sans Mono", "monospace"},  {"Menlo", "DejaVu Sans Mono", "monospace"},
    {"Courier", "DejaVu Sans Mono", "monospace"}, {"Lucida Grande", "DejaVu Sans", "sans-serif"},
    {"Geneva", "DejaVu Sans", "sans-serif"},      {"Helvetica", "DejaVu Sans", "sans-serif"},
};

bool sameName(const char* a, const char* b)
{
  // Stops at the end of the shorter name, so the final comparison holds only if both ended: "Mona"
  // against "Monaco" compares '\0' with 'c' and fails. The casts matter because tolower is
  // undefined for negative char values.
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

struct PatternDeleter
{
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

} // namespace

std::shared_ptr<FontLibrary> FontLibrary::acquire()
{
  // The initializer runs once, even with several threads calling. A failure is kept too: later
  // calls return the same null without trying again.
  static const std::shared_ptr<FontLibrary> library = []() -> std::shared_ptr<FontLibrary>
  {
    FT_Library handle = nullptr;
    if (FT_Init_FreeType(&handle) != 0) return nullptr;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
    {
      // No FontLibrary exists yet to free the handle in its destructor.
      FT_Done_FreeType(handle);
      return nullptr;
    }
    return std::shared_ptr<FontLibrary>(new FontLibrary(handle, config));
  }();
  return library;
}

FontLibrary::~FontLibrary()
{
  FT_Done_FreeType(mLibrary);
  FcConfigDestroy(mConfig);
}

bool FontLibrary::findFace(const char* family, int weight, bool italic, std::string& file,
                           int& index) const
{
  const Pattern pattern(FcPatternCreate());
  if (!pattern) return false;
  const char* name = family && *family ? family : "sans-serif";
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  const auto alias = std::find_if(std::begin(kAliases), std::end(kAliases),
                                  [name](const FaceAlias& a) { return sameName(a.face, name); });
  // Family names are tried in the order added, so an installed Monaco is preferred to DejaVu Sans
  // Mono, and that to any monospace face.
  if (alias != std::end(kAliases))
  {
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(alias->standIn));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(alias->generic));
  }
  // Fontconfig has its own weight scale: OpenType 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // The configuration's rules go first, then the defaults fill what is still unset; FcFontMatch
  // expects both to be done.
  if (!FcConfigSubstitute(mConfig, pattern.get(), FcMatchPattern)) return false;
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(mConfig, pattern.get(), &result));
  FcChar8* path = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch || !path)
    return false;
  int faceIndex = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &faceIndex);
  // The path belongs to the match, which is destroyed on return, so it is copied. Both outputs are
  // left untouched on failure.
  file = reinterpret_cast<const char*>(path);
  index = faceIndex;
  return true;
}

} // namespace kit

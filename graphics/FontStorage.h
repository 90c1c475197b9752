// The process-wide cache of kit fonts, shared by every editor. A font is keyed by the size,
// orientation, style and face of the text style it was made for; colour, alignment and quality
// play no part, so styles differing only in those share the font made first. Entries are
// appended and never removed; the mutex is held around searches and appends only, never while
// a font is made.
#pragma once

#include "core/Mutex.h"
#include "core/PtrList.h"
#include "graphics/IGraphicsStructs.h"

#include <memory>

class FontStorage
{
public:
  FontStorage() = default;
  FontStorage(const FontStorage&) = delete;
  FontStorage& operator=(const FontStorage&) = delete;
  ~FontStorage(); // deletes every font

  // The font of the first entry with the style's key, or null.
  KitFont* Find(const IText* text);
  // Takes ownership of the font, keyed by the style.
  void Add(KitFont* font, const IText* text);

private:
  struct Entry
  {
    int mSize;
    int mOrientation;
    int mStyle;
    char mFace[IText::kFaceLength];
    std::unique_ptr<KitFont> mFont;
  };

  PtrList<Entry> mEntries; // owned
  Mutex mMutex;
};

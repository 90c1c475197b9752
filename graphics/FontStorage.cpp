/*
 * Finds and stores fonts by comparing the key fields of a text style in a linear search under the
 * mutex.
 */
#include "graphics/FontStorage.h"

#include "ImagingKit/KitFont.h"

#include <cstring>

FontStorage::~FontStorage()
{
  mEntries.Empty(true);
}

KitFont* FontStorage::Find(const IText* text)
{
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < mEntries.GetSize(); ++i)
  {
    Entry* entry = mEntries.Get(i);
    // strncmp stops at the terminator, so leftover bytes behind a face name do not affect the
    // match.
    if (entry->mSize == text->mSize && entry->mOrientation == text->mOrientation &&
        entry->mStyle == text->mStyle &&
        std::strncmp(entry->mFace, text->mFace, IText::kFaceLength) == 0)
      return entry->mFont.get();
  }
  return nullptr;
}

void FontStorage::Add(KitFont* font, const IText* text)
{
  auto entry = std::make_unique<Entry>();
  entry->mSize = text->mSize;
  entry->mOrientation = text->mOrientation;
  entry->mStyle = text->mStyle;
  std::memcpy(entry->mFace, text->mFace, IText::kFaceLength);
  entry->mFont.reset(font);
  // The entry is complete before the lock is taken, so the mutex covers only the append.
  Mutex::Lock lock(mMutex);
  mEntries.Add(entry.release());
}

#include "graphics/BitmapStorage.h"

#include "ImagingKit/KitBitmap.h"

#include <utility>

BitmapStorage::~BitmapStorage()
{
  // PtrList does not delete its elements by itself; each deleted entry frees its bitmap.
  mEntries.Empty(true);
}

KitBitmap* BitmapStorage::Find(int id)
{
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < mEntries.GetSize(); ++i)
  {
    Entry* entry = mEntries.Get(i);
    if (entry->mID == id) return entry->mBitmap.get();
  }
  return nullptr;
}

void BitmapStorage::Add(KitBitmap* bitmap, int id)
{
  // Owned from here, so that an entry that cannot be made or stored takes the bitmap with it.
  auto entry = std::make_unique<Entry>(Entry{id, std::unique_ptr<KitBitmap>(bitmap)});
  Mutex::Lock lock(mMutex);
  mEntries.Add(std::move(entry));
}

void BitmapStorage::Remove(KitBitmap* bitmap)
{
  Mutex::Lock lock(mMutex);
  for (int i = 0; i < mEntries.GetSize(); ++i)
  {
    if (mEntries.Get(i)->mBitmap.get() == bitmap)
    {
      // Indexes shift after a deletion, so the loop must not simply carry on.
      mEntries.Delete(i, true);
      return;
    }
  }
}

// The process-wide cache of decoded bitmaps, shared by every editor of every plug-in instance.
// Entries (a resource id and a bitmap the cache owns) are appended and never reordered, so a
// lookup finds the first entry for an id. The mutex is held only around list operations, never
// while an image is decoded.
#pragma once

#include "core/Mutex.h"
#include "core/PtrList.h"

#include <memory>

class KitBitmap;

class BitmapStorage
{
public:
  BitmapStorage() = default;
  BitmapStorage(const BitmapStorage&) = delete;
  BitmapStorage& operator=(const BitmapStorage&) = delete;
  ~BitmapStorage(); // deletes every bitmap

  // The bitmap of the first entry with this id, or null.
  KitBitmap* Find(int id);
  // Takes ownership, also when it throws (the bitmap is then deleted); id -1 for bitmaps that
  // are not resources.
  void Add(KitBitmap* bitmap, int id = -1);
  // Removes the first entry holding the bitmap and deletes the bitmap; nothing if none does.
  void Remove(KitBitmap* bitmap);

private:
  struct Entry
  {
    int mID;
    std::unique_ptr<KitBitmap> mBitmap;
  };

  PtrList<Entry> mEntries; // owned
  Mutex mMutex;
};

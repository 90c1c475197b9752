#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

// Hands immutable snapshots from a writer (the host's main thread, serialized by the plug-in
// mutex) to readers on the audio thread without a lock on the reading side. A reader counts
// itself in before it loads the current snapshot; the writer frees replaced snapshots only when
// it sees no reader counted in after the swap, so no reader can still hold one. Replaced
// snapshots that might still be read wait for the next publication or the box's destruction.
template <typename T> class SnapshotBox
{
public:
  SnapshotBox() = default;
  SnapshotBox(const SnapshotBox&) = delete;
  SnapshotBox& operator=(const SnapshotBox&) = delete;
  ~SnapshotBox() { delete mCurrent.load(std::memory_order_relaxed); }

  // Holds the snapshot that was current when the reader started, for the reader's scope.
  class Reader
  {
  public:
    explicit Reader(const SnapshotBox& box) : mBox(box)
    {
      mBox.mReaders.fetch_add(1, std::memory_order_seq_cst);
      mSnapshot = mBox.mCurrent.load(std::memory_order_seq_cst);
    }
    ~Reader() { mBox.mReaders.fetch_sub(1, std::memory_order_release); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    const T& operator*() const { return *mSnapshot; }
    const T* operator->() const { return mSnapshot; }

  private:
    const SnapshotBox& mBox;
    const T* mSnapshot;
  };

  // Writer side: makes `next` current. Callers serialize their calls.
  void Publish(std::unique_ptr<T> next)
  {
    std::unique_ptr<T> replaced(mCurrent.exchange(next.release(), std::memory_order_seq_cst));
    if (replaced)
    {
      mReplaced.push_back(std::move(replaced));
    }
    if (mReaders.load(std::memory_order_seq_cst) == 0)
    {
      mReplaced.clear();
    }
  }

private:
  std::atomic<T*> mCurrent{nullptr};
  mutable std::atomic<int> mReaders{0};
  std::vector<std::unique_ptr<T>> mReplaced;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// A growable array of pointers. Whether the list owns its elements is the owner's decision:
// Delete and Empty delete the elements only when asked, and an owner empties its owning
// lists (deleting) in its own destructor.
template <class T> class PtrList
{
public:
  PtrList() = default;
  PtrList(const PtrList&) = delete;
  PtrList& operator=(const PtrList&) = delete;

  int GetSize() const { return static_cast<int>(mPtrs.size()); }
  // Null outside 0..size-1.
  T* Get(int idx) const { return InRange(idx) ? mPtrs[static_cast<std::size_t>(idx)] : nullptr; }
  // Index of the first occurrence, or -1.
  int Find(const T* p) const
  {
    const auto it = std::find(mPtrs.begin(), mPtrs.end(), p);
    return it == mPtrs.end() ? -1 : static_cast<int>(it - mPtrs.begin());
  }

  T* Add(T* p)
  {
    mPtrs.push_back(p);
    return p;
  }
  // For an owning list: the element is stored, or deleted when the list cannot grow, so that
  // `Add(std::make_unique<X>())` loses nothing to a failed allocation.
  T* Add(std::unique_ptr<T> p)
  {
    mPtrs.push_back(p.get());
    return p.release();
  }
  // Inserts at idx; an index past the end appends, a negative one inserts first.
  T* Insert(int idx, T* p)
  {
    const int at = std::clamp(idx, 0, GetSize());
    mPtrs.insert(mPtrs.begin() + at, p);
    return p;
  }
  // The same for an owning list, as Add(std::unique_ptr<T>).
  T* Insert(int idx, std::unique_ptr<T> p)
  {
    Insert(idx, p.get());
    return p.release();
  }
  // Removes the element at idx (deleting it when asked); out-of-range indexes do nothing.
  void Delete(int idx, bool deleteElement = false)
  {
    if (!InRange(idx)) return;
    const auto it = mPtrs.begin() + idx;
    if (deleteElement) delete *it;
    mPtrs.erase(it);
  }
  // Removes every element, last to first, deleting them when asked.
  void Empty(bool deleteElements = false)
  {
    while (!mPtrs.empty())
    {
      if (deleteElements) delete mPtrs.back();
      mPtrs.pop_back();
    }
  }

private:
  bool InRange(int idx) const { return idx >= 0 && idx < GetSize(); }

  std::vector<T*> mPtrs;
};

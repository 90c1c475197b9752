#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A growable array of plain values. Capacity grows in steps of the granularity (in bytes),
// so repeated small appends reallocate rarely; resizing keeps the contents up to the new
// size and zeroes new elements. Shrinking keeps the capacity, so growing back within it
// never allocates. Get() is null while the buffer is empty.
template <class T> class TypedBuf
{
public:
  explicit TypedBuf(int granularityBytes = 4096)
      : mGranularity(std::max<std::size_t>(
            1, static_cast<std::size_t>(std::max(granularityBytes, 1)) / sizeof(T)))
  {
  }

  // A negative size is taken as 0.
  T* Resize(int n)
  {
    const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
    if (size > mData.capacity())
      mData.reserve((size + mGranularity - 1) / mGranularity * mGranularity);
    mData.resize(size);
    return Get();
  }

  T* Get() { return mData.empty() ? nullptr : mData.data(); }
  const T* Get() const { return mData.empty() ? nullptr : mData.data(); }
  int GetSize() const { return static_cast<int>(mData.size()); }

private:
  std::size_t mGranularity;
  std::vector<T> mData;
};

// The untyped form: a growable array of bytes.
using HeapBuf = TypedBuf<unsigned char>;

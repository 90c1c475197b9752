#pragma once

#include "core/StrBuf.h"
#include "core/TypedBuf.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// The growable byte buffer that carries every serialized state. Values are stored in host
// byte order with no padding and no type tags.
//
// Every read takes a start position and answers the position just after what it read, or -1
// when the start is negative or the data would run past the end; a failed read leaves its
// target untouched. Every append answers the new size.
class ByteChunk
{
public:
  int AppendBytes(const void* data, int size);
  // A fixed-width value: a 32-bit integer, a double, a bool (one byte, 0 or 1), ...
  template <class T> int AppendValue(const T& value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (std::is_same_v<T, bool>)
    {
      const std::uint8_t byte = value ? 1 : 0;
      return AppendBytes(&byte, 1);
    }
    else
      return AppendBytes(&value, static_cast<int>(sizeof(T)));
  }
  // The text's length as a 32-bit integer, then its characters without the terminator.
  int AppendString(const char* text);
  // All bytes of the other chunk, with no length in front.
  int AppendChunk(const ByteChunk* other);

  int ReadBytes(void* out, int size, int startPos) const;
  template <class T> int ReadValue(T* out, int startPos) const
  {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (std::is_same_v<T, bool>)
    {
      // Any non-zero byte reads as true, so a stray byte never makes an invalid bool.
      std::uint8_t byte = 0;
      const int pos = ReadBytes(&byte, 1, startPos);
      if (pos >= 0) *out = byte != 0;
      return pos;
    }
    else
      return ReadBytes(out, static_cast<int>(sizeof(T)), startPos);
  }
  // Reads a 32-bit length L, then answers startPos + 4 + L (or -1 past the end). The string is
  // set only when L > 0 and the bytes are all there, stopping early at a NUL among them;
  // otherwise it keeps its previous content.
  int ReadString(StrBuf* out, int startPos) const;

  void Clear() { mBytes.Resize(0); }
  int Size() const { return mBytes.GetSize(); }
  // New bytes are zero.
  int Resize(int newSize)
  {
    mBytes.Resize(newSize);
    return Size();
  }
  unsigned char* Data() { return mBytes.Get(); }
  const unsigned char* Data() const { return mBytes.Get(); }

private:
  TypedBuf<unsigned char> mBytes{4096};
};

/*
 * Appends grow the buffer and copy in at its old end; reads check the range, copy out and answer
 * the next position. Feeding each answer to the next read walks through the chunk, and a -1 fed on
 * this way makes the next read fail too.
 */
#include "core/ByteChunk.h"

#include <string>

int ByteChunk::AppendBytes(const void* data, int size)
{
  const int n = Size();
  if (size > 0) std::memcpy(mBytes.Resize(n + size) + n, data, static_cast<std::size_t>(size));
  return Size();
}

int ByteChunk::AppendString(const char* text)
{
  // Null text is stored like empty text: four zero bytes and no characters.
  const std::int32_t len = text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
  AppendValue(len);
  return AppendBytes(text, len);
}

int ByteChunk::AppendChunk(const ByteChunk* other)
{
  return AppendBytes(other->Data(), other->Size());
}

int ByteChunk::ReadBytes(void* out, int size, int startPos) const
{
  // Compared in 64 bits so that a huge size cannot wrap around the end test.
  const std::int64_t endPos = static_cast<std::int64_t>(startPos) + size;
  if (startPos < 0 || size < 0 || endPos > Size()) return -1;
  if (size > 0) std::memcpy(out, Data() + startPos, static_cast<std::size_t>(size));
  return static_cast<int>(endPos);
}

int ByteChunk::ReadString(StrBuf* out, int startPos) const
{
  std::int32_t len = 0;
  const int pos = ReadValue(&len, startPos);
  if (pos < 0) return -1;
  const std::int64_t endPos = static_cast<std::int64_t>(pos) + len;
  if (len < 0 || endPos > Size()) return -1;
  if (len > 0)
  {
    const char* text = reinterpret_cast<const char*>(Data() + pos);
    // The stored characters have no terminator, so the temporary std::string supplies the one
    // c_str needs.
    out->Set(std::string(text, strnlen(text, static_cast<std::size_t>(len))).c_str());
  }
  return static_cast<int>(endPos);
}

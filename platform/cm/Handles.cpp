// Relocatable blocks: a Handle points at the block's first member, the pointer to its bytes.
#include <CoreServices/MacMemory.h>

#include <cstdlib>
#include <cstring>

namespace
{

struct HandleBlock
{
  char* bytes;
  Size size;
};

HandleBlock* block(Handle h)
{
  return reinterpret_cast<HandleBlock*>(h);
}

} // namespace

extern "C"
{

  Handle NewHandle(Size byteCount)
  {
    if (byteCount < 0) return nullptr;
    auto* b = static_cast<HandleBlock*>(std::calloc(1, sizeof(HandleBlock)));
    if (!b) return nullptr;
    if (SetHandleSize(reinterpret_cast<Handle>(b), byteCount) != noErr)
    {
      std::free(b);
      return nullptr;
    }
    return reinterpret_cast<Handle>(b);
  }

  void DisposeHandle(Handle h)
  {
    if (!h) return;
    std::free(block(h)->bytes);
    std::free(block(h));
  }

  Size GetHandleSize(Handle h)
  {
    return h ? block(h)->size : 0;
  }

  OSErr SetHandleSize(Handle h, Size newSize)
  {
    if (!h) return nilHandleErr;
    if (newSize < 0) return paramErr;
    HandleBlock* b = block(h);
    // One byte at least, so that an empty handle still has a master pointer to dereference.
    auto* bytes = static_cast<char*>(std::realloc(b->bytes, static_cast<size_t>(newSize) + 1));
    if (!bytes) return memFullErr;
    if (newSize > b->size)
      std::memset(bytes + b->size, 0, static_cast<size_t>(newSize - b->size) + 1);
    b->bytes = bytes;
    b->size = newSize;
    return noErr;
  }
}

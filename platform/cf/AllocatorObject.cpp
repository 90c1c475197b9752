/*
 * Implements CFAllocator as a table of callbacks with an info pointer, plus three built-in static
 * instances. The C functions turn a reference into an object through resolve and then call the
 * matching method, which handles empty sizes, null pointers and absent callbacks before reaching
 * the context. Custom allocators come from CFAllocatorCreate, and of their callbacks only allocate
 * is required.
 */
#include "AllocatorObject.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// Constant initialization makes these usable from the static constructors of other files, whatever
// the order.
constinit CFAllocatorObject systemAllocator(CFAllocatorObject::Builtin::System);
// Built like systemAllocator but a separate object, so the two references compare unequal.
constinit CFAllocatorObject mallocAllocator(CFAllocatorObject::Builtin::System);
constinit CFAllocatorObject nullAllocator(CFAllocatorObject::Builtin::Null);

// Null stands for the system allocator, which is why kCFAllocatorDefault can be null. Callers test
// the result too, since the cast may yield null.
const CFAllocatorObject* resolve(CFAllocatorRef allocator)
{
  return allocator ? cf::as<CFAllocatorObject>(allocator) : &systemAllocator;
}

} // namespace

void* CFAllocatorObject::systemAllocate(CFIndex size, CFOptionFlags, void*)
{
  return std::malloc(static_cast<size_t>(size));
}

void* CFAllocatorObject::systemReallocate(void* ptr, CFIndex size, CFOptionFlags, void*)
{
  return std::realloc(ptr, static_cast<size_t>(size));
}

void CFAllocatorObject::systemDeallocate(void* ptr, void*)
{
  std::free(ptr);
}

void* CFAllocatorObject::nullAllocate(CFIndex, CFOptionFlags, void*)
{
  return nullptr;
}

void* CFAllocatorObject::nullReallocate(void*, CFIndex, CFOptionFlags, void*)
{
  return nullptr;
}

// Does nothing, so memory owned elsewhere can be paired with this deallocator.
void CFAllocatorObject::nullDeallocate(void*, void*) {}

CFAllocatorObject::CFAllocatorObject(CFAllocatorRef allocator, const CFAllocatorContext& context)
    : Object(kTypeID, allocator), context_(context)
{
  // The pointer returned by retain replaces the original, and the destructor passes that one to
  // release.
  if (context_.retain) context_.info = const_cast<void*>(context_.retain(context_.info));
}

CFAllocatorObject::~CFAllocatorObject()
{
  if (context_.release) context_.release(context_.info);
}

void* CFAllocatorObject::allocate(CFIndex size, CFOptionFlags hint) const
{
  return size > 0 ? context_.allocate(size, hint, context_.info) : nullptr;
}

// A null block becomes an allocation, and a size of 0 or less frees the block and returns null.
// Without a reallocate callback the result is null and the block is left as it was, still owned by
// the caller.
void* CFAllocatorObject::reallocate(void* ptr, CFIndex size, CFOptionFlags hint) const
{
  if (!ptr) return allocate(size, hint);
  if (size <= 0)
  {
    deallocate(ptr);
    return nullptr;
  }
  return context_.reallocate ? context_.reallocate(ptr, size, hint, context_.info) : nullptr;
}

void CFAllocatorObject::deallocate(void* ptr) const
{
  if (ptr && context_.deallocate) context_.deallocate(ptr, context_.info);
}

// Without a callback the request is its own answer: 100 gives 100.
CFIndex CFAllocatorObject::preferredSize(CFIndex size, CFOptionFlags hint) const
{
  return context_.preferredSize ? context_.preferredSize(size, hint, context_.info) : size;
}

std::string CFAllocatorObject::describe() const
{
  char text[64];
  std::snprintf(text, sizeof text, "<CFAllocator %p>", static_cast<const void*>(this));
  return text;
}

extern "C"
{

  const CFAllocatorRef kCFAllocatorDefault = nullptr;
  const CFAllocatorRef kCFAllocatorSystemDefault = &systemAllocator;
  const CFAllocatorRef kCFAllocatorMalloc = &mallocAllocator;
  const CFAllocatorRef kCFAllocatorNull = &nullAllocator;

  CFTypeID CFAllocatorGetTypeID(void)
  {
    return CFAllocatorObject::kTypeID;
  }

  CFAllocatorRef CFAllocatorGetDefault(void)
  {
    return kCFAllocatorSystemDefault;
  }

  CFAllocatorRef CFAllocatorCreate(CFAllocatorRef allocator, CFAllocatorContext* context)
  {
    // Only version 0 contexts are accepted, as their layout is the one copied.
    if (!context || context->version != 0 || !context->allocate || !resolve(allocator))
      return nullptr;
    return cf::make<CFAllocatorObject>(allocator, *context);
  }

  void* CFAllocatorAllocate(CFAllocatorRef allocator, CFIndex size, CFOptionFlags hint)
  {
    const CFAllocatorObject* a = resolve(allocator);
    return a ? a->allocate(size, hint) : nullptr;
  }

  void* CFAllocatorReallocate(CFAllocatorRef allocator, void* ptr, CFIndex newsize,
                              CFOptionFlags hint)
  {
    const CFAllocatorObject* a = resolve(allocator);
    return a ? a->reallocate(ptr, newsize, hint) : nullptr;
  }

  void CFAllocatorDeallocate(CFAllocatorRef allocator, void* ptr)
  {
    if (const CFAllocatorObject* a = resolve(allocator)) a->deallocate(ptr);
  }

  CFIndex CFAllocatorGetPreferredSizeForSize(CFAllocatorRef allocator, CFIndex size,
                                             CFOptionFlags hint)
  {
    const CFAllocatorObject* a = resolve(allocator);
    return a ? a->preferredSize(size, hint) : 0;
  }

  void CFAllocatorGetContext(CFAllocatorRef allocator, CFAllocatorContext* context)
  {
    const CFAllocatorObject* a = resolve(allocator);
    // Copies the struct without calling retain, so info is only borrowed from the allocator.
    if (a && context) *context = a->context();
  }
}

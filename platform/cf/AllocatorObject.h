// CFAllocator: the system allocator (malloc), the null allocator, and allocators made from a
// caller's context.
#pragma once

#include "Object.h"

// Keeps one callback table, a CFAllocatorContext, whichever way the allocator was made. The
// built-in kinds fill it from the private static functions, which have the same signatures as a
// caller's callbacks and take an info argument too. Their constructor is constexpr and tags the
// object immortal, while the other constructor makes an object from a caller's context.
struct CFAllocatorObject final : cf::Object
{
  enum class Builtin
  {
    System,
    Null
  };

  static constexpr CFTypeID kTypeID = cf::kAllocatorType;
  constexpr explicit CFAllocatorObject(Builtin kind) noexcept
      : Object(kTypeID, ImmortalTag{}), context_(builtinContext(kind))
  {
  }
  // Keeps a copy of the context and retains its info through the context's retain callback.
  CFAllocatorObject(CFAllocatorRef allocator, const CFAllocatorContext& context);
  ~CFAllocatorObject() override;

  void* allocate(CFIndex size, CFOptionFlags hint) const;
  void* reallocate(void* ptr, CFIndex size, CFOptionFlags hint) const;
  void deallocate(void* ptr) const;
  CFIndex preferredSize(CFIndex size, CFOptionFlags hint) const;
  const CFAllocatorContext& context() const { return context_; }

  std::string describe() const override;

private:
  // The context starts value-initialised, so info and the callbacks not set here, such as retain,
  // release and preferredSize, stay null for both built-in kinds. Code that uses them has to test
  // for null first.
  static constexpr CFAllocatorContext builtinContext(Builtin kind) noexcept
  {
    CFAllocatorContext context{};
    context.allocate = kind == Builtin::System ? systemAllocate : nullAllocate;
    context.reallocate = kind == Builtin::System ? systemReallocate : nullReallocate;
    context.deallocate = kind == Builtin::System ? systemDeallocate : nullDeallocate;
    return context;
  }
  static void* systemAllocate(CFIndex size, CFOptionFlags hint, void* info);
  static void* systemReallocate(void* ptr, CFIndex size, CFOptionFlags hint, void* info);
  static void systemDeallocate(void* ptr, void* info);
  static void* nullAllocate(CFIndex size, CFOptionFlags hint, void* info);
  static void* nullReallocate(void* ptr, CFIndex size, CFOptionFlags hint, void* info);
  static void nullDeallocate(void* ptr, void* info);

  CFAllocatorContext context_;
};

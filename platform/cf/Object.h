// The CF object model inside the library: every CF type derives from cf::Object, which keeps the
// reference count, the type ID and the allocator the object was made with. Other services of the
// library (CoreGraphics images, contexts, colour spaces) define their CF types the same way:
// include "cf/Object.h", derive from cf::Object, take an ID from cf::registerType, create with
// cf::make.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>
#include <new>
#include <string>
#include <utility>

namespace cf
{

enum BuiltinType : CFTypeID
{
  kAllocatorType = 1,
  kStringType,
  kNumberType,
  kBooleanType,
  kDataType,
  kArrayType,
  kDictionaryType,
  kDateType,
  kErrorType,
  kURLType,
  kBundleType,
  kFirstRegisteredType
};

// A new type ID for a type defined outside this folder; name is what CFCopyTypeIDDescription
// answers and must live for the process.
CFTypeID registerType(const char* name);

class Object
{
public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  CFTypeID typeID() const noexcept { return type_; }
  // The allocator that made the object (never NULL: the default resolves to the system one).
  CFAllocatorRef allocator() const noexcept;

  void retain() const noexcept;
  // Retains only an object whose count has not already reached zero; for tables that keep
  // objects without owning them.
  bool retainIfAlive() const noexcept;
  // Drops one reference; destroys the object and frees its memory when it was the last.
  void release() const noexcept;
  CFIndex retainCount() const noexcept;

  // Called only with an object of the same type.
  virtual bool equals(const Object& other) const { return this == &other; }
  virtual CFHashCode hash() const;
  // UTF-8 text for CFCopyDescription and %@.
  virtual std::string describe() const;

protected:
  // A counted object; retains a non-default allocator for its lifetime.
  Object(CFTypeID type, CFAllocatorRef allocator);
  // An object that lives for the process and ignores retain and release.
  struct ImmortalTag
  {
  };
  constexpr Object(CFTypeID type, ImmortalTag) noexcept
      : type_(type), allocator_(nullptr), immortal_(true)
  {
  }

private:
  mutable std::atomic<CFIndex> refs_{1};
  CFTypeID type_;
  CFAllocatorRef allocator_;
  bool immortal_;
};

// Allocates through the allocator and constructs T(allocator, args...); NULL when the allocator
// gives no memory or construction fails.
template <class T, class... Args> T* make(CFAllocatorRef allocator, Args&&... args) noexcept
{
  void* memory = CFAllocatorAllocate(allocator, sizeof(T), 0);
  if (!memory) return nullptr;
  try
  {
    return new (memory) T(allocator, std::forward<Args>(args)...);
  }
  catch (...)
  {
    CFAllocatorDeallocate(allocator, memory);
    return nullptr;
  }
}

inline const Object* object(CFTypeRef ref) noexcept
{
  return static_cast<const Object*>(ref);
}

// The object as T when it is one, else NULL.
template <class T> const T* as(CFTypeRef ref) noexcept
{
  const Object* obj = object(ref);
  return obj && obj->typeID() == T::kTypeID ? static_cast<const T*>(obj) : nullptr;
}

template <class T> T* asMutable(CFTypeRef ref) noexcept
{
  return const_cast<T*>(as<T>(ref));
}

// The description of any object, "(null)" for NULL.
std::string describe(CFTypeRef ref);

} // namespace cf

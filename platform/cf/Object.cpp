/*
 * Lifetime, type names and the generic calls of the object model live here. The C functions accept
 * NULL, then pass to the object's counting methods or to virtual ones that each type may override.
 * The last release destroys the object, returns its memory to its allocator and then lets go of
 * that allocator. Type names come from a fixed switch or from a locked table that only grows, so
 * an ID once given stays valid.
 */
#include "Object.h"

#include "ProcessLifetime.h"
#include "StringObject.h"

#include <cstdio>
#include <limits>
#include <mutex>
#include <vector>

namespace cf
{
namespace
{

struct TypeTable
{
  std::mutex mutex;
  std::vector<const char*> names; // index = ID − kFirstRegisteredType
};

TypeTable& typeTable()
{
  return processLifetime<TypeTable>();
}

const char* builtinName(CFTypeID type)
{
  switch (type)
  {
  case kAllocatorType:
    return "CFAllocator";
  case kStringType:
    return "CFString";
  case kNumberType:
    return "CFNumber";
  case kBooleanType:
    return "CFBoolean";
  case kDataType:
    return "CFData";
  case kArrayType:
    return "CFArray";
  case kDictionaryType:
    return "CFDictionary";
  case kDateType:
    return "CFDate";
  case kErrorType:
    return "CFError";
  case kURLType:
    return "CFURL";
  case kBundleType:
    return "CFBundle";
  default:
    return nullptr;
  }
}

const char* typeName(CFTypeID type)
{
  if (const char* name = builtinName(type)) return name;
  TypeTable& table = typeTable();
  std::lock_guard lock(table.mutex);
  // The lower bound is tested first because the subtraction is unsigned and would wrap for an ID
  // such as 0.
  if (type < kFirstRegisteredType || type - kFirstRegisteredType >= table.names.size())
    return nullptr;
  return table.names[type - kFirstRegisteredType];
}

} // namespace

CFTypeID registerType(const char* name)
{
  TypeTable& table = typeTable();
  std::lock_guard lock(table.mutex);
  table.names.push_back(name);
  // The new name is the last entry, so the first one registered gets kFirstRegisteredType itself.
  return kFirstRegisteredType + table.names.size() - 1;
}

Object::Object(CFTypeID type, CFAllocatorRef allocator)
    : type_(type), allocator_(allocator ? allocator : kCFAllocatorSystemDefault), immortal_(false)
{
  object(allocator_)->retain();
}

Object::~Object() = default;

CFAllocatorRef Object::allocator() const noexcept
{
  // Immortal objects store NULL, since their constexpr constructor sets no allocator.
  return allocator_ ? allocator_ : kCFAllocatorSystemDefault;
}

void Object::retain() const noexcept
{
  // Relaxed order is enough, because the caller already holds a reference that keeps the object
  // alive.
  if (!immortal_) refs_.fetch_add(1, std::memory_order_relaxed);
}

bool Object::retainIfAlive() const noexcept
{
  if (immortal_) return true;
  CFIndex count = refs_.load(std::memory_order_relaxed);
  while (count > 0)
  {
    // A failed exchange reloads count, so the loop ends once another thread has taken it to zero.
    // A plain increment could revive an object already being destroyed. The object's memory must
    // still be valid during this call.
    if (refs_.compare_exchange_weak(count, count + 1, std::memory_order_acquire,
                                    std::memory_order_relaxed))
      return true;
  }
  return false;
}

void Object::release() const noexcept
{
  // Acquire and release order makes the writes of other former owners visible before destruction.
  if (immortal_ || refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Both values are read before the destructor ends the members' lifetime. The dynamic_cast yields
  // the start of the complete object, the address the allocator handed out.
  CFAllocatorRef allocator = allocator_;
  void* memory = const_cast<void*>(dynamic_cast<const void*>(this));
  this->~Object();
  CFAllocatorDeallocate(allocator, memory);
  // This comes last, as the allocator must outlive the deallocation.
  object(allocator)->release();
}

CFIndex Object::retainCount() const noexcept
{
  return immortal_ ? std::numeric_limits<CFIndex>::max() : refs_.load(std::memory_order_relaxed);
}

CFHashCode Object::hash() const
{
  return reinterpret_cast<CFHashCode>(this);
}

std::string Object::describe() const
{
  char text[96];
  const char* name = typeName(type_);
  std::snprintf(text, sizeof text, "<%s %p>", name ? name : "CFType",
                static_cast<const void*>(this));
  return text;
}

std::string describe(CFTypeRef ref)
{
  return ref ? object(ref)->describe() : "(null)";
}

} // namespace cf

extern "C"
{

  CFTypeRef CFRetain(CFTypeRef cf)
  {
    if (cf) cf::object(cf)->retain();
    return cf;
  }

  void CFRelease(CFTypeRef cf)
  {
    if (cf) cf::object(cf)->release();
  }

  CFIndex CFGetRetainCount(CFTypeRef cf)
  {
    return cf ? cf::object(cf)->retainCount() : 0;
  }

  CFTypeID CFGetTypeID(CFTypeRef cf)
  {
    return cf ? cf::object(cf)->typeID() : 0;
  }

  CFStringRef CFCopyTypeIDDescription(CFTypeID type_id)
  {
    const char* name = cf::typeName(type_id);
    return name ? cf::createString(kCFAllocatorDefault, name) : nullptr;
  }

  CFStringRef CFCopyDescription(CFTypeRef cf)
  {
    return cf ? cf::createString(kCFAllocatorDefault, cf::object(cf)->describe()) : nullptr;
  }

  Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2)
  {
    if (cf1 == cf2) return true;
    // Equal type IDs are what let each equals override cast its argument.
    if (!cf1 || !cf2 || CFGetTypeID(cf1) != CFGetTypeID(cf2)) return false;
    return cf::object(cf1)->equals(*cf::object(cf2));
  }

  CFHashCode CFHash(CFTypeRef cf)
  {
    return cf ? cf::object(cf)->hash() : 0;
  }

  CFAllocatorRef CFGetAllocator(CFTypeRef cf)
  {
    return cf ? cf::object(cf)->allocator() : nullptr;
  }
}

// Selectors and the process-wide class registry.

#include "objc/runtime.h"

#include "Foundation/NSObject.h"
#include "Foundation/NSString.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// Interns selector names and maps class names to class objects, each in a mutex-guarded table
// created on first use. A selector is the address of its table entry, so method lookup compares
// pointers instead of strings. Building an objc_class registers its method names as selectors, and
// methodFor later walks the superclass chain with them. The NSString functions at the end are
// null-tolerant wrappers over the C calls.
struct objc_selector
{
  std::string name;
};

namespace
{

struct SelectorTable
{
  std::mutex mutex;
  // Entries are held by pointer and never erased here, so a SEL and the name from sel_getName stay
  // valid as the table grows.
  std::map<std::string, std::unique_ptr<objc_selector>, std::less<>> byName;
};

SelectorTable& Selectors()
{
  static SelectorTable table;
  return table;
}

struct ClassRegistry
{
  std::mutex mutex;
  std::map<std::string, Class, std::less<>> byName;
};

ClassRegistry& Registry()
{
  static ClassRegistry registry;
  return registry;
}

} // namespace

SEL sel_registerName(const char* name)
{
  SelectorTable& table = Selectors();
  std::lock_guard lock(table.mutex);
  auto found = table.byName.find(std::string_view(name));
  if (found == table.byName.end())
    found = table.byName.emplace(name, std::make_unique<objc_selector>(objc_selector{name})).first;
  return found->second.get();
}

const char* sel_getName(SEL sel)
{
  return sel != nullptr ? sel->name.c_str() : "<null selector>";
}

objc_class::objc_class(const char* name, const objc_class* superclass, Factory factory,
                       std::initializer_list<NSMethod> methods)
    : mName(name), mSuperclass(superclass), mFactory(factory)
{
  for (const NSMethod& method : methods)
    mMethods.push_back({sel_registerName(method.selector), method.imp});
}

NSObject* objc_class::alloc() const
{
  return mFactory();
}

// The class itself is searched before its ancestors, so an override hides the inherited method.
IMP objc_class::methodFor(SEL sel) const
{
  for (Class cls = this; cls != nullptr; cls = cls->mSuperclass)
    for (const Entry& entry : cls->mMethods)
      if (entry.sel == sel) return entry.imp;
  return nullptr;
}

// A class counts as a subclass of itself.
bool objc_class::isSubclassOf(const objc_class* other) const
{
  for (Class cls = this; cls != nullptr; cls = cls->mSuperclass)
    if (cls == other) return true;
  return false;
}

// The first class to claim a name keeps it. Registering the same class again also returns false,
// but prints no message.
bool objc_registerClass(Class cls)
{
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto [it, inserted] = registry.byName.emplace(cls->name(), cls);
  if (!inserted && it->second != cls)
    std::fprintf(stderr, "objc: class %s is implemented twice; the first one is used\n",
                 cls->name());
  return inserted;
}

void objc_unregisterClass(Class cls)
{
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byName.find(std::string_view(cls->name()));
  // The pointer check keeps a duplicate that lost the name from removing the class that holds it.
  if (found != registry.byName.end() && found->second == cls) registry.byName.erase(found);
}

Class objc_getClass(const char* name)
{
  if (name == nullptr) return nullptr;
  ClassRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto found = registry.byName.find(std::string_view(name));
  return found != registry.byName.end() ? found->second : nullptr;
}

const char* class_getName(Class cls)
{
  return cls != nullptr ? cls->name() : "nil";
}

bool class_respondsToSelector(Class cls, SEL sel)
{
  return cls != nullptr && cls->methodFor(sel) != nullptr;
}

Class NSClassFromString(NSString* name)
{
  return name != nullptr ? objc_getClass(name->UTF8String()) : nullptr;
}

NSString* NSStringFromClass(Class cls)
{
  return cls != nullptr ? NSString::stringWithUTF8String(cls->name()) : nullptr;
}

// Unlike NSClassFromString, which only looks up, this adds an unknown name to the table.
SEL NSSelectorFromString(NSString* name)
{
  return name != nullptr ? sel_registerName(name->UTF8String()) : nullptr;
}

NSString* NSStringFromSelector(SEL sel)
{
  return sel != nullptr ? NSString::stringWithUTF8String(sel_getName(sel)) : nullptr;
}

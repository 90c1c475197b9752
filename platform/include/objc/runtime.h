#pragma once
// The class registry and selectors. A class registers under a name when the image that defines
// it loads (its static initializers run) and leaves the registry when that image unloads, so a
// host finds a bundle's classes by name once it has loaded the bundle. Action methods (one
// argument, the sender) are registered with their class so that timers, menu items and the
// responder chain can send them by selector.

#include "Foundation/NSObjCRuntime.h"

#include <initializer_list>
#include <vector>

class NSObject;
class NSString;

struct objc_selector;
using SEL = const objc_selector*;

// Interns a selector name: equal names give the same SEL.
NS_EXPORT SEL sel_registerName(const char* name);
NS_EXPORT const char* sel_getName(SEL sel);

using IMP = void (*)(NSObject* self, NSObject* sender);

struct NSMethod
{
  const char* selector;
  IMP imp;
};

class NS_EXPORT objc_class
{
public:
  using Factory = NSObject* (*)();

  objc_class(const char* name, const objc_class* superclass, Factory factory,
             std::initializer_list<NSMethod> methods);
  objc_class(const objc_class&) = delete;
  objc_class& operator=(const objc_class&) = delete;

  const char* name() const { return mName; }
  const objc_class* superclass() const { return mSuperclass; }

  // A new, uninitialized instance with a retain count of 1, as [cls alloc] gives.
  NSObject* alloc() const;

  // The implementation of an action method of this class or of its superclasses, or null.
  IMP methodFor(SEL sel) const;
  bool isSubclassOf(const objc_class* other) const;

private:
  struct Entry
  {
    SEL sel;
    IMP imp;
  };
  const char* mName;
  const objc_class* mSuperclass;
  Factory mFactory;
  std::vector<Entry> mMethods;
};

using Class = const objc_class*;

// Adds the class to the process-wide registry. A name that is already taken keeps its first
// class, as the Objective-C runtime does, and false is returned.
NS_EXPORT bool objc_registerClass(Class cls);
NS_EXPORT void objc_unregisterClass(Class cls);
NS_EXPORT Class objc_getClass(const char* name);
NS_EXPORT const char* class_getName(Class cls);
NS_EXPORT bool class_respondsToSelector(Class cls, SEL sel);

NS_EXPORT Class NSClassFromString(NSString* name);
NS_EXPORT NSString* NSStringFromClass(Class cls);
NS_EXPORT SEL NSSelectorFromString(NSString* name);
NS_EXPORT NSString* NSStringFromSelector(SEL sel);

// An action method void T::m(A* sender) seen through the untyped IMP signature; a sender that
// is not an A arrives as null.
template <class> struct NSActionTraits;
template <class T, class A> struct NSActionTraits<void (T::*)(A*)>
{
  using Receiver = T;
  using Sender = A;
};

template <auto Method> void NSActionThunk(NSObject* self, NSObject* sender)
{
  using Traits = NSActionTraits<decltype(Method)>;
  auto* receiver = static_cast<typename Traits::Receiver*>(self);
  (receiver->*Method)(dynamic_cast<typename Traits::Sender*>(sender));
}

// NS_ACTION(IGraphicsCocoa, onTimer) registers the method onTimer as the selector "onTimer:".
#define NS_ACTION(Cls, name)                                                                       \
  NSMethod                                                                                         \
  {                                                                                                \
#name ":", &NSActionThunk < &Cls::name>                                                        \
  }

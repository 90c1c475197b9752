#pragma once
// The root of the Cocoa object world: reference-counted objects (retain, release, autorelease)
// that know their registered class and answer action selectors.
//
// A class is declared with NS_DECLARE_CLASS at the top of its body and implemented with
// NS_IMPLEMENT_CLASS in its source file, which registers it under a name when the image loads:
//
//   class IGraphicsMenuRcvr : public NSView
//   {
//     NS_DECLARE_CLASS(IGraphicsMenuRcvr, NSView)   // leaves the body in public access
//   public:
//     void OnMenuSelection(NSMenuItem* sender);
//   };
//   NS_IMPLEMENT_CLASS(IGraphicsMenuRcvr, "IGraphicsMenuRcvr_vTOVRIX_au",
//                      NS_ACTION(IGraphicsMenuRcvr, OnMenuSelection))
//
// Objects are made as in Cocoa, with alloc and an init method (IGraphicsMenuRcvr::alloc()->
// initWithFrame(r)); alloc hands out one reference and release frees the object when the last
// one goes. The destructor is the object's dealloc. Constructors only set defaults; init methods
// take the arguments and return the object.

#include "Foundation/NSObjCRuntime.h"
#include "objc/runtime.h"

#include <atomic>
#include <type_traits>

template <class T> class NSClassRegistration;

class NS_EXPORT NSObject
{
  friend class NSClassRegistration<NSObject>;

public:
  using super = void;
  static Class class_();
  virtual Class getClass() const { return class_(); }
  static NSObject* alloc() { return class_()->alloc(); }

  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;

  virtual NSObject* init() { return this; }

  NSObject* retain();
  void release();
  // Hands one reference to the innermost autorelease pool of this thread.
  NSObject* autorelease();
  NSUInteger retainCount() const;

  bool isKindOfClass(Class cls) const;
  bool isMemberOfClass(Class cls) const;
  bool respondsToSelector(SEL sel) const;
  // Sends an action method; a selector the object does not answer aborts, as an unrecognized
  // selector does in Cocoa.
  void performSelector(SEL sel, NSObject* argument);
  // Sends the selector from the current run loop (default mode) once the delay has passed; the
  // object and the argument are kept alive until then.
  void performSelectorAfterDelay(SEL sel, NSObject* argument, NSTimeInterval delay);

  virtual bool isEqual(const NSObject* other) const { return other == this; }
  virtual NSUInteger hash() const;
  virtual NSString* description() const;

protected:
  NSObject() = default;
  virtual ~NSObject() = default;

  // For objects of static lifetime (string constants): retain and release do nothing.
  void makeImmortal();

private:
  std::atomic<NSUInteger> mRetainCount{1};
};

// The object after autorelease, with its own type.
template <class T> T* NSAutoreleased(T* object)
{
  if (object != nullptr) object->autorelease();
  return object;
}

template <class T> class NSClassRegistration
{
public:
  NSClassRegistration(const char* name, std::initializer_list<NSMethod> methods)
      : mClass(name, superclass(), &make, methods), mRegistered(objc_registerClass(&mClass))
  {
  }
  ~NSClassRegistration()
  {
    if (mRegistered) objc_unregisterClass(&mClass);
  }
  NSClassRegistration(const NSClassRegistration&) = delete;
  NSClassRegistration& operator=(const NSClassRegistration&) = delete;

  Class get() const { return &mClass; }

private:
  static Class superclass()
  {
    if constexpr (std::is_void_v<typename T::super>)
      return nullptr;
    else
      return T::super::class_();
  }
  // The reference from alloc is the caller's; release frees the object.
  static NSObject* make() { return new T(); }

  objc_class mClass;
  bool mRegistered;
};

#define NS_DECLARE_CLASS(Self, Super)                                                              \
  friend class NSClassRegistration<Self>;                                                          \
                                                                                                   \
public:                                                                                            \
  using super = Super;                                                                             \
  static Class class_();                                                                           \
  Class getClass() const override                                                                  \
  {                                                                                                \
    return Self::class_();                                                                         \
  }                                                                                                \
  static Self* alloc()                                                                             \
  {                                                                                                \
    return static_cast<Self*>(Self::class_()->alloc());                                            \
  }

#define NS_CONCAT_INNER(a, b) a##b
#define NS_CONCAT(a, b) NS_CONCAT_INNER(a, b)

// The class is registered while the image's static initializers run and unregistered when the
// image unloads.
#define NS_IMPLEMENT_CLASS(Self, name, ...)                                                        \
  Class Self::class_()                                                                             \
  {                                                                                                \
    static const NSClassRegistration<Self> registration{name, {__VA_ARGS__}};                      \
    return registration.get();                                                                     \
  }                                                                                                \
  [[maybe_unused]] static const Class NS_CONCAT(s_nsClassAtLoad, __LINE__) = Self::class_();

// The object model: registry, selectors, retain counts and autorelease scopes.

#include "tests/support/TestViews.h"

#include <AudioUnit/AUCocoaUIView.h>
#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSRef.h>
#include <Foundation/NSString.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Checks class lookup, selector dispatch and object lifetimes with small classes registered under
// names of their own. A Probe writes its name to this shared log when it is destroyed, so the
// order of entries shows the order in which objects were freed; tests that read the log clear it
// first. One test loads a separate image and reaches its classes by name alone, as a plug-in host
// would.
std::vector<std::string> g_events;

class Probe : public NSObject
{
  NS_DECLARE_CLASS(Probe, NSObject)

  void ping(NSObject* sender) { mSender = sender; }
  void pingString(NSString* sender) { mString = sender; }
  void setName(const char* name) { mName = name; }

  NSObject* mSender = nullptr;
  // A marker that is neither null nor a real object, and must not be dereferenced. Only because it
  // starts non-null does a later null show that pingString was called.
  NSString* mString = reinterpret_cast<NSString*>(1);

protected:
  ~Probe() override { g_events.push_back("dealloc " + mName); }

private:
  std::string mName;
};

class SubProbe : public Probe
{
  // Declares no actions of its own, so any selector it answers to is inherited from Probe.
  NS_DECLARE_CLASS(SubProbe, Probe)
};

} // namespace

NS_IMPLEMENT_CLASS(Probe, "Probe_vTest", NS_ACTION(Probe, ping), NS_ACTION(Probe, pingString))
NS_IMPLEMENT_CLASS(SubProbe, "SubProbe_vTest")

namespace
{

// The caller owns the one reference returned and must release it, hand it to an NSRef or
// autorelease it.
Probe* MakeProbe(const char* name)
{
  Probe* probe = Probe::alloc();
  probe->init();
  probe->setName(name);
  return probe;
}

TEST(ClassRegistry, FindsClassesByNameAndMakesInstances)
{
  EXPECT_EQ(objc_getClass("Probe_vTest"), Probe::class_());
  EXPECT_EQ(objc_getClass("NSString"), NSString::class_());
  // An unknown name and a null name both give null.
  EXPECT_EQ(objc_getClass("NoSuchClass"), nullptr);
  EXPECT_EQ(objc_getClass(nullptr), nullptr);

  NSAutoreleasePool pool;
  EXPECT_EQ(NSClassFromString(NSString::stringWithUTF8String("SubProbe_vTest")),
            SubProbe::class_());
  EXPECT_STREQ(NSStringFromClass(SubProbe::class_())->UTF8String(), "SubProbe_vTest");

  // NSRef takes over the reference from alloc without adding one; NSRef::retaining is the form
  // that adds one. The object is made from the class found by name, with no C++ type involved.
  NSRef<NSObject> made(objc_getClass("SubProbe_vTest")->alloc()->init());
  EXPECT_TRUE(made->isMemberOfClass(SubProbe::class_()));
  EXPECT_TRUE(made->isKindOfClass(Probe::class_()));
  EXPECT_TRUE(made->isKindOfClass(NSObject::class_()));
  EXPECT_FALSE(made->isKindOfClass(NSString::class_()));
  EXPECT_EQ(SubProbe::class_()->superclass(), Probe::class_());
}

TEST(ClassRegistry, ADuplicateNameKeepsTheFirstClassAndUnregistersCleanly)
{
  {
    // The name is taken, so this registration gets a class object that lookup does not return.
    // When it ends it must leave the entry of the first class in place.
    NSClassRegistration<SubProbe> clash{"Probe_vTest", {}};
    EXPECT_NE(clash.get(), Probe::class_());
    EXPECT_EQ(objc_getClass("Probe_vTest"), Probe::class_());
  }
  EXPECT_EQ(objc_getClass("Probe_vTest"), Probe::class_());
  {
    NSClassRegistration<SubProbe> later{"Later_vTest", {}};
    EXPECT_EQ(objc_getClass("Later_vTest"), later.get());
  }
  EXPECT_EQ(objc_getClass("Later_vTest"), nullptr);
}

class LoadedBundleTest : public WindowFixture, public ::testing::Test
{
};

TEST_F(LoadedBundleTest, AHostFindsTheFactoryOfALoadedBundleByNameAndShowsItsView)
{
  // Must be null before the load, or finding the class afterwards would not show that the image
  // registered it.
  ASSERT_EQ(objc_getClass("BundleFactory_vTest"), nullptr);
  // RTLD_NOW resolves all symbols here, so a missing one fails the load instead of a later call.
  // RTLD_LOCAL keeps the image's symbols out of the global scope, leaving the class registry as
  // the way in.
  void* image = dlopen(APPKIT_TEST_BUNDLE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(image, nullptr) << dlerror();
  Class cls = objc_getClass("BundleFactory_vTest");
  ASSERT_NE(cls, nullptr);
  {
    // The enclosing scope ends before dlclose. The factory and the view run code from the image,
    // so their last references must go while it is still mapped.
    NSRef<NSObject> object(cls->alloc()->init());
    // A cast sideways between two unrelated bases of the factory, which needs the run-time type; a
    // static_cast would not compile.
    auto* factory = dynamic_cast<AUCocoaUIBase*>(object.get());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->interfaceVersion(), 0u);
    EXPECT_STREQ(object->description()->UTF8String(), "Test View");
    // The factory returns a view the caller owns, so the NSRef takes that reference over.
    NSRef<NSView> view(factory->uiViewForAudioUnit(nullptr, NSMakeSize(30, 20)));
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isKindOfClass(objc_getClass("BundleView_vTest")));

    NSRef<NSWindow> window = makeWindow(30, 20, 2);
    window->contentView()->addSubview(view.get());
    window->orderFront(nullptr);
    WindowPixels pixels(window.get());
    ASSERT_EQ(pixels.width(), 60u);
    // 30 by 20 points at scale 2 make 60 by 40 pixels, so (59, 39) is the last pixel of the last
    // row. Green there means the view filled its whole bounds.
    EXPECT_EQ(pixels.rgb(59, 39), (std::array<std::uint8_t, 3>{0, 255, 0}));
    view->removeFromSuperview();
  }
  dlclose(image);
  EXPECT_EQ(objc_getClass("BundleFactory_vTest"), nullptr);
}

TEST(Selectors, AreInternedAndDispatchToActionMethods)
{
  // The std::string puts the same text at another address, so equality shows that selectors are
  // matched by content.
  EXPECT_EQ(sel_registerName("ping:"), sel_registerName(std::string("ping:").c_str()));
  EXPECT_NE(sel_registerName("ping:"), sel_registerName("pong:"));

  NSRef<SubProbe> probe(SubProbe::alloc());
  EXPECT_TRUE(probe->respondsToSelector(sel_registerName("ping:")));
  EXPECT_FALSE(probe->respondsToSelector(sel_registerName("pong:")));
  EXPECT_TRUE(class_respondsToSelector(SubProbe::class_(), sel_registerName("pingString:")));

  NSRef<Probe> other(MakeProbe("other"));
  probe->performSelector(sel_registerName("ping:"), other.get());
  EXPECT_EQ(probe->mSender, other.get());
  // A sender of the wrong class arrives as null rather than as a bad pointer.
  probe->performSelector(sel_registerName("pingString:"), other.get());
  EXPECT_EQ(probe->mString, nullptr);
}

TEST(SelectorsDeathTest, AnUnrecognizedSelectorAborts)
{
  NSRef<Probe> probe(MakeProbe("probe"));
  // The statement runs in a child process, so the abort does not end the test run. The text is
  // matched against what the child writes to stderr.
  EXPECT_DEATH(probe->performSelector(sel_registerName("pong:"), nullptr), "unrecognized selector");
}

TEST(RetainCounts, ReleaseFreesOnTheLastReference)
{
  g_events.clear();
  Probe* probe = MakeProbe("a");
  EXPECT_EQ(probe->retainCount(), 1u);
  probe->retain();
  EXPECT_EQ(probe->retainCount(), 2u);
  {
    NSRef<Probe> copy = NSRef<Probe>::retaining(probe);
    // A move hands the reference over without a retain: the count is 3 before and after, and drops
    // to 2 when the scope ends.
    NSRef<Probe> moved = std::move(copy);
    EXPECT_EQ(probe->retainCount(), 3u);
  }
  probe->release();
  EXPECT_TRUE(g_events.empty());
  probe->release();
  EXPECT_EQ(g_events, std::vector<std::string>{"dealloc a"});
}

TEST(RetainCounts, ConstantsAreImmortal)
{
  // Held for the life of the process, as the framework holds its constants.
  static NSString* const constant = NSString::constant("forever");
  // Two releases against one owner would free an ordinary object, and the retain would then touch
  // freed memory.
  constant->release();
  constant->release();
  constant->retain();
  EXPECT_STREQ(constant->UTF8String(), "forever");
}

TEST(AutoreleasePools, ReleaseAtTheEndOfTheirScopeInnermostFirst)
{
  g_events.clear();
  {
    NSAutoreleasePool outer;
    NSAutoreleased(MakeProbe("outer1"));
    {
      NSAutoreleasePool inner;
      EXPECT_EQ(NSAutoreleasePool::depth(), 2u);
      Probe* kept = NSAutoreleased(MakeProbe("kept"));
      kept->retain();
      NSAutoreleased(MakeProbe("inner"));
      EXPECT_TRUE(g_events.empty());
      // A retained object outlives the pool; an object autoreleased twice is released twice.
      Probe* twice = MakeProbe("twice");
      twice->retain();
      twice->autorelease();
      twice->autorelease();
      // Adds a second entry for the object to the innermost pool, which uses up the retain made
      // above.
      NSAutoreleasePool::addObject(kept);
    }
    // The pool releases in the order objects were added: kept (2 to 1), inner (freed), twice (2 to
    // 1, then freed), kept again (freed).
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"dealloc inner", "dealloc twice", "dealloc kept"}));
    NSAutoreleased(MakeProbe("outer2"));
  }
  EXPECT_EQ(g_events.size(), 5u);
  EXPECT_EQ(g_events[3], "dealloc outer1");
  EXPECT_EQ(g_events[4], "dealloc outer2");
}

TEST(AutoreleasePools, DrainKeepsThePoolInPlace)
{
  g_events.clear();
  NSAutoreleasePool pool;
  NSAutoreleased(MakeProbe("first"));
  // Empties the pool but leaves it current, so "second" goes into the same pool and the depth
  // stays at 1.
  pool.drain();
  EXPECT_EQ(g_events, std::vector<std::string>{"dealloc first"});
  EXPECT_EQ(NSAutoreleasePool::depth(), 1u);
  NSAutoreleased(MakeProbe("second"));
  pool.drain();
  EXPECT_EQ(g_events.size(), 2u);
}

} // namespace

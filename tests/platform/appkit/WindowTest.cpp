// Windows: the display pass at both backing scales, reading pixels back, key status and child
// windows.

#include "tests/support/TestViews.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSColor.h>
#include <AppKit/NSScreen.h>
#include <Foundation/NSDate.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSTimer.h>

#include <ImagingKit/KitMemBitmap.h>
#include <ImagingKit/KitPNG.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <utility>

namespace
{

using RGB = std::array<std::uint8_t, 3>;
const RGB kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

// A borderless window that may still become key, as the view layer's child window does.
class KeyableWindow : public NSWindow
{
  NS_DECLARE_CLASS(KeyableWindow, NSWindow)
  bool canBecomeKeyWindow() const override { return true; }
};

// A view that repaints itself from a redraw timer, as the editor's view does: the timer retains
// the view until the view, leaving its window, invalidates it.
class TickingView : public PaintView
{
  NS_DECLARE_CLASS(TickingView, PaintView)

  TickingView* initWithInterval(NSRect frame, NSTimeInterval interval)
  {
    initWithFrame(frame);
    // The timer is given this view as its target and a selector, which the NS_ACTION entry below
    // ties to onTimer. mTimer is a plain pointer and is cleared as soon as the timer is
    // invalidated.
    mTimer =
        NSTimer::timerWithTimeInterval(interval, this, sel_registerName("onTimer:"), nullptr, true);
    // The common modes include the default one, in which the tests run the loop.
    NSRunLoop::currentRunLoop()->addTimer(mTimer, NSRunLoopCommonModes);
    return this;
  }
  void onTimer(NSTimer* timer)
  {
    // After removal mTimer is null, so a late call from the old timer neither counts nor asks for
    // a repaint.
    if (timer != mTimer) return;
    ++mTicks;
    // Only a corner is asked for, so that pixels outside it show whether a tick painted more than
    // it should.
    setNeedsDisplayInRect(NSMakeRect(0, 0, 4, 4));
  }
  void removeFromSuperview() override
  {
    // The pointer is cleared before the timer is invalidated, so a second removal finds null and
    // skips this. Invalidating first gives up the timer's reference while the superview still
    // holds the view; the call to super may then drop the last one, so nothing may touch a member
    // after it.
    if (mTimer != nullptr) std::exchange(mTimer, nullptr)->invalidate();
    super::removeFromSuperview();
  }
  // Counted in a static because the test has no view left to ask once this has run.
  ~TickingView() override { ++s_deallocs; }

  NSTimer* mTimer = nullptr;
  int mTicks = 0;
  static inline int s_deallocs = 0;
};

// The parameter is the backing scale, in pixels per point.
class DisplayTest : public WindowFixture, public ::testing::TestWithParam<int>
{
protected:
  int scale() const { return GetParam(); }
};

TEST_P(DisplayTest, OrderingFrontDrawsEverythingAtTheBackingScale)
{
  NSRef<NSWindow> window = makeWindow(40, 30, scale());
  EXPECT_EQ(window->backingScaleFactor(), scale());
  NSRef<PaintView> view = makeView(NSMakeRect(10, 5, 20, 10), kRed);
  window->contentView()->addSubview(view.get());
  window->orderFront(nullptr);
  // Ordering front is enough to draw: no test code asked for a display, and the whole view comes
  // in a single call.
  ASSERT_EQ(view->mDrawn.size(), 1u);
  EXPECT_TRUE(NSEqualRects(view->mDrawn[0], view->bounds()));

  WindowPixels pixels(window.get());
  ASSERT_EQ(pixels.width(), 40u * scale());
  ASSERT_EQ(pixels.height(), 30u * scale());
  int s = scale();
  // The view covers window x 10..30, y 5..15 (bottom-up): rows (30 - 15) * s .. (30 - 5) * s.
  EXPECT_EQ(pixels.rgb(10 * s, 15 * s), kRed);
  // The right and lower edges are exclusive, so the last covered pixel is one before them: (59,
  // 49) at scale 2. The next three checks step just outside the left, top and right edges.
  EXPECT_EQ(pixels.rgb(30 * s - 1, 25 * s - 1), kRed);
  EXPECT_NE(pixels.rgb(10 * s - 1, 15 * s), kRed);
  EXPECT_NE(pixels.rgb(10 * s, 15 * s - 1), kRed);
  EXPECT_NE(pixels.rgb(30 * s, 20 * s), kRed);
  EXPECT_EQ(pixels.rgb(0, 0), (RGB{236, 236, 236}));
}

TEST_P(DisplayTest, ADisplayPassDrawsOnlyTheAreasAskedFor)
{
  NSRef<NSWindow> window = makeWindow(100, 100, scale());
  NSRef<PaintView> view = makeView(NSMakeRect(0, 0, 100, 100), kRed);
  window->contentView()->addSubview(view.get());
  window->orderFront(nullptr);
  // Forget the drawing done by ordering front, so that the counts below belong to the next pass
  // alone.
  view->mDrawn.clear();

  // Changing the colour asks for no display. Areas that the pass leaves alone therefore stay red
  // and can be told from the repainted ones.
  view->mColor = kBlue;
  view->setNeedsDisplayInRect(NSMakeRect(10, 20, 30, 40));
  view->setNeedsDisplayInRect(NSMakeRect(70, 70, 10, 10));
  view->setNeedsDisplayInRect(NSMakeRect(12, 22, 5, 5));   // inside the first: no new area
  view->setNeedsDisplayInRect(NSMakeRect(95, 95, 20, 20)); // cut to the bounds
  view->setNeedsDisplayInRect(NSMakeRect(68, 68, 14, 14)); // takes in the second
  // The list after the five calls: the first area, the one cut to 95..100, and the last. The last
  // took the place of the second and went to the end, hence its index 2.
  ASSERT_EQ(view->rectsNeedingDisplay().size(), 3u);
  EXPECT_TRUE(NSEqualRects(view->rectsNeedingDisplay()[1], NSMakeRect(95, 95, 5, 5)));
  EXPECT_TRUE(NSEqualRects(view->rectsNeedingDisplay()[2], NSMakeRect(68, 68, 14, 14)));
  EXPECT_TRUE(window->viewsNeedDisplay());
  window->displayIfNeeded();
  EXPECT_FALSE(window->viewsNeedDisplay());
  ASSERT_EQ(view->mDrawn.size(), 1u);
  // The view is drawn once with the union of the three areas, x 10 to 100 and y 20 to 100, while
  // the parts recorded beside it keep them separate.
  EXPECT_TRUE(NSEqualRects(view->mDrawn[0], NSMakeRect(10, 20, 90, 80)));
  ASSERT_EQ(view->mDrawnParts.back().size(), 3u);
  EXPECT_TRUE(view->rectsNeedingDisplay().empty());

  WindowPixels pixels(window.get());
  int s = scale();
  // Takes view points, which count from the bottom, to image rows, which count from the top. At
  // scale 2, y 20 gives row (100 - 1 - 20) * 2 = 158.
  auto at = [&](int x, int y) { return pixels.rgb(x * s, (100 - 1 - y) * s); };
  EXPECT_EQ(at(10, 20), kBlue);
  EXPECT_EQ(at(39, 59), kBlue);
  EXPECT_EQ(at(75, 75), kBlue);
  EXPECT_EQ(at(68, 81), kBlue);
  EXPECT_EQ(at(99, 99), kBlue);
  // The bounding rectangle between the areas was not painted, nor anything outside them.
  EXPECT_EQ(at(50, 50), kRed);
  // Each of these lies one point outside an area: x 40 is just past 10..40, y 60 just past 20..60,
  // and x 94 and 67 just before 95 and 68.
  EXPECT_EQ(at(40, 20), kRed);
  EXPECT_EQ(at(10, 60), kRed);
  EXPECT_EQ(at(94, 99), kRed);
  EXPECT_EQ(at(67, 70), kRed);

  // Nothing asked for: nothing drawn.
  window->displayIfNeeded();
  EXPECT_EQ(view->mDrawn.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayTest, ::testing::Values(1, 2));

class WindowTest : public WindowFixture, public ::testing::Test
{
};

} // namespace

// These expand at global scope, so the unnamed namespace is closed around them and opened again.
// The quoted string is the runtime name, and NSClassFromString has to be given that one, not the
// C++ name.
NS_IMPLEMENT_CLASS(KeyableWindow, "KeyableWindow_vTest")
NS_IMPLEMENT_CLASS(TickingView, "TickingView_vTest", NS_ACTION(TickingView, onTimer))

namespace
{

TEST_F(WindowTest, AViewThatIsNotOpaqueIsDrawnOverWhatLiesBehindIt)
{
  NSRef<NSWindow> window = makeWindow(100, 100);
  NSRef<PaintView> back = makeView(NSMakeRect(0, 0, 100, 100), kRed);
  NSRef<PaintView> front = makeView(NSMakeRect(20, 20, 20, 20), kBlue);
  NSRef<PaintView> sibling = makeView(NSMakeRect(30, 30, 20, 20), kGreen);
  // This is what brings the superview into the pass; an opaque view would cover whatever is behind
  // it.
  front->mOpaque = false;
  window->contentView()->addSubview(back.get());
  back->addSubview(front.get());
  window->contentView()->addSubview(sibling.get());
  window->orderFront(nullptr);
  for (PaintView* v : {back.get(), front.get(), sibling.get()})
    v->mDrawn.clear();

  // In back's coordinates this is 25 to 35 on both axes. The sibling starts at 30, so the overlap
  // is 30 to 35, which is 0 to 5 in its own coordinates.
  front->setNeedsDisplayInRect(NSMakeRect(5, 5, 10, 10));
  window->displayIfNeeded();
  // The opaque superview repaints the area first, in its own coordinates, then the view; the
  // sibling above overlaps the area and is painted again over it.
  ASSERT_EQ(back->mDrawn.size(), 1u);
  EXPECT_TRUE(NSEqualRects(back->mDrawn[0], NSMakeRect(25, 25, 10, 10)));
  ASSERT_EQ(front->mDrawn.size(), 1u);
  ASSERT_EQ(sibling->mDrawn.size(), 1u);
  EXPECT_TRUE(NSEqualRects(sibling->mDrawn[0], NSMakeRect(0, 0, 5, 5)));
  WindowPixels pixels(window.get());
  // (32, 32) lies in the overlap, where the sibling is on top; (26, 26) is covered by the front
  // view only.
  EXPECT_EQ(pixels.rgb(32, 100 - 1 - 32), kGreen);
  EXPECT_EQ(pixels.rgb(26, 100 - 1 - 26), kBlue);
}

TEST_F(WindowTest, FlippedViewsDrawWithAFlippedTransform)
{
  NSRef<NSWindow> window = makeWindow(100, 100);
  NSRef<PaintView> view = makeView(NSMakeRect(0, 0, 100, 100), kWhite);
  view->mFlipped = true;
  window->contentView()->addSubview(view.get());
  window->orderFront(nullptr);
  view->mColor = kBlue;
  // The top ten rows in a flipped view.
  view->setNeedsDisplayInRect(NSMakeRect(0, 0, 100, 10));
  window->displayIfNeeded();
  // The first entry comes from ordering front, the second from the pass just run.
  ASSERT_EQ(view->mDrawnFlipped.size(), 2u);
  EXPECT_TRUE(view->mDrawnFlipped[1]);
  WindowPixels pixels(window.get());
  // Image rows count from the top as the flipped view does, so rows 0 to 9 turn blue. Without the
  // flip the blue band would be at the bottom of the image.
  EXPECT_EQ(pixels.rgb(50, 9), kBlue);
  EXPECT_EQ(pixels.rgb(50, 10), kWhite);
}

TEST_F(WindowTest, TheMainRunLoopDisplaysVisibleWindowsAfterEachPass)
{
  NSRef<NSWindow> shown = makeWindow(50, 50);
  // Never ordered front until the end, so its view collects requests that no pass may serve.
  NSRef<NSWindow> hidden = makeWindow(50, 50);
  NSRef<PaintView> a = makeView(NSMakeRect(0, 0, 50, 50), kRed);
  NSRef<PaintView> b = makeView(NSMakeRect(0, 0, 50, 50), kRed);
  shown->contentView()->addSubview(a.get());
  hidden->contentView()->addSubview(b.get());
  shown->orderFront(nullptr);
  a->mDrawn.clear();

  int ticks = 0;
  NSTimer* timer =
      NSTimer::scheduledTimerWithTimeInterval(0.04, true,
                                              [&](NSTimer*)
                                              {
                                                ++ticks;
                                                a->setNeedsDisplayInRect(NSMakeRect(0, 0, 5, 5));
                                                b->setNeedsDisplay(true);
                                              });
  // The ticks fall at 0.04, 0.08, 0.12, 0.16 and 0.20 seconds. The timer is scheduled before the
  // end date is worked out, so the fifth is still inside the run.
  NSRunLoop::mainRunLoop()->runUntilDate(NSDate::dateWithTimeIntervalSinceNow(0.2));
  // The block refers to locals of this test, so the timer must be stopped before they go out of
  // scope.
  timer->invalidate();
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(a->mDrawn.size(), 5u);
  EXPECT_TRUE(b->mDrawn.empty());
  hidden->orderFront(nullptr);
  // The five requests made while the window was out of sight end in a single drawing once it is
  // shown.
  EXPECT_EQ(b->mDrawn.size(), 1u);
}

TEST_F(WindowTest, OnlyWindowsWithATitleOrResizeBarBecomeKey)
{
  NSRef<NSWindow> titled = makeWindow(10, 10);
  NSRef<NSWindow> borderless = makeWindow(10, 10, 1, NSBorderlessWindowMask);
  NSRef<NSWindow> resizable = makeWindow(10, 10, 1, NSResizableWindowMask);
  NSApplication* app = NSApplication::sharedApplication();

  titled->makeKeyAndOrderFront(nullptr);
  EXPECT_TRUE(titled->isKeyWindow());
  // The window is ordered front but refuses key status, so the titled one keeps it.
  borderless->makeKeyAndOrderFront(nullptr);
  EXPECT_TRUE(borderless->isVisible());
  EXPECT_EQ(app->keyWindow(), titled.get());
  // Key status does not need the window to be on screen: this one is never ordered front, which
  // matters for the order checked at the end.
  resizable->makeKeyWindow();
  EXPECT_EQ(app->keyWindow(), resizable.get());

  // Finds the class by its runtime name and allocates through the Class object, so the override of
  // canBecomeKeyWindow has to work for instances made that way.
  Class custom = NSClassFromString(NSString::stringWithUTF8String("KeyableWindow_vTest"));
  ASSERT_NE(custom, nullptr);
  NSRef<NSWindow> keyable(static_cast<NSWindow*>(custom->alloc())
                              ->initWithContentRect(NSMakeRect(0, 0, 10, 10),
                                                    NSBorderlessWindowMask, NSBackingStoreBuffered,
                                                    false));
  // The NSRef owns the window, so closing it must not release a reference as well.
  keyable->setReleasedWhenClosed(false);
  keyable->makeKeyAndOrderFront(nullptr);
  EXPECT_EQ(app->keyWindow(), keyable.get());
  keyable->orderOut(nullptr);
  // Key status is not passed on to another window when the key window is ordered out.
  EXPECT_EQ(app->keyWindow(), nullptr);
  // The borderless window was ordered front after the titled one. The resizable one never was, and
  // the keyable one has just left.
  EXPECT_EQ(app->orderedWindows()->firstObject(), borderless.get());
}

TEST_F(WindowTest, ChildWindowsMoveWithTheirParentAndAreOrderedAboveIt)
{
  NSRef<NSWindow> parent = makeWindow(200, 200);
  NSRef<NSWindow> child = makeWindow(50, 50, 1, NSBorderlessWindowMask);
  parent->orderFront(nullptr);
  parent->addChildWindow(child.get(), NSWindowAbove);
  // The child was never ordered front itself; attaching it to a visible parent shows it.
  EXPECT_TRUE(child->isVisible());
  EXPECT_EQ(child->parentWindow(), parent.get());
  EXPECT_EQ(parent->childWindows()->firstObject(), child.get());
  NSApplication* app = NSApplication::sharedApplication();
  // Bringing the parent to the front must take the child along, or the parent would cover it.
  parent->orderFront(nullptr);
  EXPECT_EQ(app->orderedWindows()->objectAtIndex(0), child.get());
  EXPECT_EQ(app->orderedWindows()->objectAtIndex(1), parent.get());

  parent->setFrameOrigin(NSMakePoint(150, 130));
  EXPECT_TRUE(NSEqualPoints(child->frame().origin, NSMakePoint(150, 130)));
  // Once detached, the child keeps its place at (150, 130) while the parent moves away.
  parent->removeChildWindow(child.get());
  parent->setFrameOrigin(NSMakePoint(0, 0));
  EXPECT_TRUE(NSEqualPoints(child->frame().origin, NSMakePoint(150, 130)));
  EXPECT_EQ(child->parentWindow(), nullptr);
}

TEST_F(WindowTest, MovingToAScreenOfAnotherScaleRedrawsAtThatScale)
{
  NSRef<NSWindow> window = makeWindow(20, 20, 1);
  NSRef<PaintView> view = makeView(NSMakeRect(0, 0, 20, 20), kRed);
  window->contentView()->addSubview(view.get());
  window->orderFront(nullptr);
  // Far enough to the right to land on the second display, as the next two checks confirm.
  window->setFrameOrigin(NSMakePoint(1500, 100));
  EXPECT_EQ(window->backingScaleFactor(), 2);
  EXPECT_TRUE(window->screen()->isEqual(NSScreen::screenForDisplay(2)));
  // No view was asked to redraw. The change of scale alone must mark the content, or the larger
  // image would lack the red.
  window->displayIfNeeded();
  WindowPixels pixels(window.get());
  EXPECT_EQ(pixels.width(), 40u);
  // The last pixel of the 40 by 40 image, reached only if the drawing covers all 20 points at two
  // pixels each.
  EXPECT_EQ(pixels.rgb(39, 39), kRed);
}

TEST_F(WindowTest, AWindowRefStandsForItsWindowAndClosingReleases)
{
  // Held by plain pointers rather than NSRef, because this test counts each reference itself.
  NSWindow* window = NSWindow::alloc()->initWithContentRect(
      NSMakeRect(0, 0, 10, 10), NSTitledWindowMask, NSBackingStoreBuffered, false);
  // The window behind the reference comes back in place of the newly allocated one, with a
  // reference for the caller to release.
  NSWindow* wrapped = NSWindow::alloc()->initWithWindowRef(window->windowRef());
  EXPECT_EQ(wrapped, window);
  EXPECT_EQ(window->retainCount(), 2u);
  // Taken while the window is alive, as it is the one handle left after the last release.
  NSInteger number = window->windowNumber();
  window->orderFront(nullptr);
  // Closing releases one of the two references, since setReleasedWhenClosed was not turned off
  // here. The window stays registered until the other goes.
  window->close();
  EXPECT_EQ(window->retainCount(), 1u);
  EXPECT_NE(NSApplication::sharedApplication()->windowWithWindowNumber(number), nullptr);
  // The last reference: from here both pointers dangle, and the window may be looked up by number
  // only.
  wrapped->release();
  EXPECT_EQ(NSApplication::sharedApplication()->windowWithWindowNumber(number), nullptr);
  EXPECT_EQ(CGWindowListCreateImage(CGRectNull, kCGWindowListOptionIncludingWindow,
                                    static_cast<CGWindowID>(number), kCGWindowImageDefault),
            nullptr);
}

TEST_F(WindowTest, AWindowsPixelsGoIntoAKitBitmapAndAPNGFile)
{
  NSRef<NSWindow> window = makeWindow(8, 6, 2);
  // Covers the left half of the window: pixel columns 0 to 7 of 16 at scale 2, with the background
  // in columns 8 to 15.
  NSRef<PaintView> view = makeView(NSMakeRect(0, 0, 4, 6), {10, 200, 30});
  window->contentView()->addSubview(view.get());
  window->orderFront(nullptr);

  CGImageRef image = CGWindowListCreateImage(CGRectNull, kCGWindowListOptionIncludingWindow,
                                             static_cast<CGWindowID>(window->windowNumber()),
                                             kCGWindowImageDefault);
  ASSERT_NE(image, nullptr);
  auto w = static_cast<int>(CGImageGetWidth(image));
  auto h = static_cast<int>(CGImageGetHeight(image));
  KitMemBitmap bitmap(w, h);
  // The kit's pixels are A, R, G, B in memory: alpha first, 32-bit big-endian.
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  // The context draws straight into the bitmap's memory, so the bitmap must outlive it. The row
  // span counts pixels, four bytes each, while CoreGraphics wants bytes per row.
  CGContextRef context =
      CGBitmapContextCreate(bitmap.getBits(), static_cast<size_t>(w), static_cast<size_t>(h), 8,
                            static_cast<size_t>(bitmap.getRowSpan()) * 4, space,
                            kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Big);
  CGContextDrawImage(context, CGRectMake(0, 0, w, h), image);
  CGContextRelease(context);
  CGColorSpaceRelease(space);
  CGImageRelease(image);
  ASSERT_EQ(w, 16);
  EXPECT_EQ(bitmap.getBits()[0], KitPackPixel(255, 10, 200, 30));
  EXPECT_EQ(bitmap.getBits()[15], KitPackPixel(255, 236, 236, 236));

  // The process id keeps test runs going on at the same time from sharing a file.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("appkit-window-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(KitWritePNG(file.c_str(), &bitmap));
  std::unique_ptr<KitBitmap> loaded(KitLoadPNG(file.c_str()));
  // Removed before the checks, so that a failing one leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getWidth(), 16);
  EXPECT_EQ(loaded->getHeight(), 12);
  // Row 11 is the last of 12 and column 7 the last one the view covers, so a swapped or shifted
  // row would show.
  EXPECT_EQ(loaded->getBits()[loaded->getRowSpan() * 11 + 7], KitPackPixel(255, 10, 200, 30));
}

TEST_F(WindowTest, ATimerDrivenViewRepaintsAsTheHostRunsTheLoopAndGoesWhenRemoved)
{
  // The counter is static and would carry over from an earlier run of this test in the same
  // process.
  TickingView::s_deallocs = 0;
  NSRef<NSWindow> window = makeWindow(20, 20, 2);
  TickingView* view = TickingView::alloc()->initWithInterval(NSMakeRect(0, 0, 20, 20), 0.04);
  view->mColor = kRed;
  window->contentView()->addSubview(view);
  // Gives up the reference from alloc. The superview and the timer now keep the view alive, so the
  // plain pointer stays valid until the removal below.
  view->release();
  window->orderFront(nullptr);
  view->mDrawn.clear();
  view->mColor = kBlue;

  // Ten intervals of 0.04 seconds fit into 0.4, and each tick is followed by a display pass of its
  // own.
  NSRunLoop::mainRunLoop()->runUntilDate(NSDate::dateWithTimeIntervalSinceNow(0.4));
  EXPECT_EQ(view->mTicks, 10);
  ASSERT_EQ(view->mDrawn.size(), 10u);
  EXPECT_TRUE(NSEqualRects(view->mDrawn.back(), NSMakeRect(0, 0, 4, 4)));
  WindowPixels pixels(window.get());
  // Four points are eight pixels at scale 2: columns 0 to 7 of the bottom rows are blue, and
  // column 8 keeps the first red.
  EXPECT_EQ(pixels.rgb(0, 39), kBlue);
  EXPECT_EQ(pixels.rgb(8, 39), kRed);

  // Both remaining references go here, the timer's and then the superview's, so view must not be
  // used afterwards.
  view->removeFromSuperview();
  EXPECT_EQ(TickingView::s_deallocs, 1);
  // False means that the mode had nothing left to wait for. A timer still scheduled, from this
  // test or an earlier one, would make it true.
  EXPECT_FALSE(NSRunLoop::mainRunLoop()->runModeBeforeDate(
      NSDefaultRunLoopMode, NSDate::dateWithTimeIntervalSinceNow(0.4)));
}

} // namespace

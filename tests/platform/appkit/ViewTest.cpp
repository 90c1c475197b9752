// The view tree: hierarchy, notifications, coordinate conversion and hit testing.

#include "tests/support/TestViews.h"

#include <gtest/gtest.h>

namespace
{

class ViewTest : public WindowFixture, public ::testing::Test
{
};

// EXPECT_DOUBLE_EQ allows four units in the last place, so a result that went through several
// additions still matches while a wrong offset fails.
void ExpectPoint(NSPoint got, CGFloat x, CGFloat y)
{
  EXPECT_DOUBLE_EQ(got.x, x);
  EXPECT_DOUBLE_EQ(got.y, y);
}

TEST_F(ViewTest, HierarchyRetainsSubviewsAndTellsThemAboutTheirWindow)
{
  NSRef<NSWindow> window = makeWindow(200, 100);
  NSRef<PaintView> parent = makeView(NSMakeRect(10, 10, 100, 50), {0, 0, 255});
  NSRef<PaintView> child = makeView(NSMakeRect(5, 5, 20, 20), {0, 255, 0});

  parent->addSubview(child.get());
  EXPECT_EQ(child->superview(), parent.get());
  // One reference is the local NSRef's, the other the superview's.
  EXPECT_EQ(child->retainCount(), 2u);
  // The parent is in no window yet, so the child has none either and nothing has been logged.
  EXPECT_EQ(child->window(), nullptr);
  EXPECT_TRUE(child->mLog.empty());

  window->contentView()->addSubview(parent.get());
  EXPECT_EQ(child->window(), window.get());
  // Only the parent was added, yet the child is told as well: entering a window goes down the
  // whole subtree, and reaches the child once.
  EXPECT_EQ(child->mLog, std::vector<std::string>{"in window"});
  EXPECT_EQ(parent->nextResponder(), window->contentView());
  EXPECT_EQ(window->contentView()->nextResponder(), window.get());
  EXPECT_TRUE(child->isDescendantOf(window->contentView()));

  // Adding to another superview moves the view; adding an ancestor to a descendant is refused.
  child->addSubview(parent.get());
  EXPECT_EQ(parent->superview(), window->contentView());
  window->contentView()->addSubview(child.get());
  EXPECT_EQ(parent->subviews()->count(), 0u);
  // The child left the parent's list as it joined this one, which now holds the two as siblings.
  EXPECT_EQ(window->contentView()->subviews()->count(), 2u);

  child->removeFromSuperview();
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_EQ(child->window(), nullptr);
  EXPECT_EQ(child->retainCount(), 1u);
  // Moving between superviews leaves the window and enters it again.
  EXPECT_EQ(child->mLog, (std::vector<std::string>{"in window", "out", "in window", "out"}));
  // With no superview left the call does nothing; a fifth log entry would mean it had notified
  // again.
  child->removeFromSuperview();
  EXPECT_EQ(child->mLog.size(), 4u);
}

TEST_F(ViewTest, RemovingTheFirstResponderHandsFocusBackToTheWindow)
{
  NSRef<NSWindow> window = makeWindow(200, 100);
  NSRef<PaintView> parent = makeView(NSMakeRect(0, 0, 100, 100), {0, 0, 0});
  NSRef<PaintView> child = makeView(NSMakeRect(0, 0, 10, 10), {0, 0, 0});
  parent->addSubview(child.get());
  window->contentView()->addSubview(parent.get());
  // The child has to hold the focus first, or the check at the end could pass with no handover at
  // all.
  ASSERT_TRUE(window->makeFirstResponder(child.get()));
  // The view taken out is the superview of the first responder, so the window must give up a
  // responder anywhere in the removed subtree.
  parent->removeFromSuperview();
  EXPECT_EQ(window->firstResponder(), window.get());
}

TEST_F(ViewTest, PointsAndRectanglesConvertThroughFlippedAndUnflippedViews)
{
  NSRef<NSWindow> window = makeWindow(200, 200);
  NSRef<PaintView> outer = makeView(NSMakeRect(10, 20, 100, 80), {0, 0, 0});
  NSRef<PaintView> flipped = makeView(NSMakeRect(5, 10, 50, 40), {0, 0, 0});
  NSRef<PaintView> inner = makeView(NSMakeRect(2, 3, 10, 10), {0, 0, 0});
  flipped->mFlipped = true;
  window->contentView()->addSubview(outer.get());
  outer->addSubview(flipped.get());
  flipped->addSubview(inner.get());

  // outer: origin (10, 20) in the window.
  ExpectPoint(outer->convertPointFromView(NSMakePoint(15, 25), nullptr), 5, 5);
  // flipped: its top edge is at window y 20 + 10 + 40 = 70, and y runs down from there.
  ExpectPoint(flipped->convertPointFromView(NSMakePoint(15, 70), nullptr), 0, 0);
  // The view is 40 high, so this is its bottom left corner: x 10 + 5 = 15, y 70 - 40 = 30.
  ExpectPoint(flipped->convertPointToView(NSMakePoint(0, 40), nullptr), 15, 30);
  // inner (unflipped) sits 3 points below the flipped view's top: its bottom edge is at
  // flipped y 13, window y 57.
  ExpectPoint(inner->convertPointToView(NSMakePoint(0, 0), nullptr), 17, 57);
  ExpectPoint(inner->convertPointToView(NSMakePoint(0, 10), flipped.get()), 2, 3);
  // Into flipped: x 2 + 1 = 3, y 13 - 1 = 12. Then into outer: x 5 + 3 = 8, y 10 + 40 - 12 = 38.
  ExpectPoint(outer->convertPointFromView(NSMakePoint(1, 1), inner.get()), 8, 38);

  // The area spans window y 65 to 70. The result's origin must be its lower corner, (15, 65),
  // although the point (0, 0) alone converts to (15, 70).
  NSRect r = flipped->convertRectToView(NSMakeRect(0, 0, 10, 5), nullptr);
  EXPECT_TRUE(NSEqualRects(r, NSMakeRect(15, 65, 10, 5)));
  NSRect back = flipped->convertRectFromView(r, nullptr);
  EXPECT_TRUE(NSEqualRects(back, NSMakeRect(0, 0, 10, 5)));
}

TEST_F(ViewTest, HitTestFindsTheTopmostVisibleViewWithTheMouseEdgeRule)
{
  NSRef<NSWindow> window = makeWindow(200, 200);
  NSRef<PaintView> below = makeView(NSMakeRect(0, 10, 100, 90), {0, 0, 0});
  NSRef<PaintView> above = makeView(NSMakeRect(50, 50, 100, 100), {0, 0, 0});
  NSRef<PaintView> child = makeView(NSMakeRect(10, 10, 10, 10), {0, 0, 0});
  NSView* content = window->contentView();
  content->addSubview(below.get());
  content->addSubview(above.get());
  above->addSubview(child.get());

  // Both siblings contain this point; the one added later lies on top and wins.
  EXPECT_EQ(content->hitTest(NSMakePoint(75, 75)), above.get());
  EXPECT_EQ(content->hitTest(NSMakePoint(25, 25)), below.get());
  // The child's frame starts at 50 + 10 = 60 in content coordinates, so 65 falls inside it and the
  // deepest view wins.
  EXPECT_EQ(content->hitTest(NSMakePoint(65, 65)), child.get());
  EXPECT_EQ(content->hitTest(NSMakePoint(199, 199)), content);
  EXPECT_EQ(content->hitTest(NSMakePoint(250, 10)), nullptr);
  // In unflipped coordinates the top edge belongs to the view, the bottom one does not.
  EXPECT_EQ(content->hitTest(NSMakePoint(25, 100)), below.get());
  EXPECT_EQ(content->hitTest(NSMakePoint(25, 10)), content);
  // A hidden view stays in the tree but drops out of hit testing together with its child.
  above->setHidden(true);
  EXPECT_EQ(content->hitTest(NSMakePoint(75, 75)), below.get());
  EXPECT_EQ(content->hitTest(NSMakePoint(120, 120)), content);
}

TEST_F(ViewTest, ToolTipsComeFromTheirOwnersOrTheView)
{
  // The owner turns the user data into the tip, so one owner can serve several rectangles; lastTag
  // tells which one was asked about.
  struct Owner : NSViewToolTipOwner
  {
    NSString* stringForToolTip(NSView*, NSToolTipTag tag, NSPoint, void* userData) override
    {
      lastTag = tag;
      return NSString::stringWithUTF8String(static_cast<const char*>(userData));
    }
    NSToolTipTag lastTag = 0;
  } owner;
  NSRef<PaintView> view = makeView(NSMakeRect(0, 0, 100, 100), {0, 0, 0});
  // The owner reads these arrays through a plain pointer when a tip is requested, so they must
  // live as long as the rectangles.
  char gain[] = "Gain";
  char freq[] = "Freq";
  NSToolTipTag first = view->addToolTipRect(NSMakeRect(0, 0, 50, 50), &owner, gain);
  // Overlaps the first rectangle from 40 to 50 on both axes. At (45, 45) the one added later
  // answers.
  NSToolTipTag second = view->addToolTipRect(NSMakeRect(40, 40, 20, 20), &owner, freq);
  EXPECT_NE(first, second);
  EXPECT_STREQ(view->toolTipAtPoint(NSMakePoint(45, 45))->UTF8String(), "Freq");
  EXPECT_EQ(owner.lastTag, second);
  EXPECT_STREQ(view->toolTipAtPoint(NSMakePoint(10, 10))->UTF8String(), "Gain");
  EXPECT_EQ(view->toolTipAtPoint(NSMakePoint(80, 80)), nullptr);
  // The view's own tip is the fallback for points outside every rectangle; it does not replace
  // theirs.
  view->setToolTip(NSString::stringWithUTF8String("Editor"));
  EXPECT_STREQ(view->toolTipAtPoint(NSMakePoint(80, 80))->UTF8String(), "Editor");
  view->removeToolTip(second);
  EXPECT_STREQ(view->toolTipAtPoint(NSMakePoint(45, 45))->UTF8String(), "Gain");
  // This drops the rectangles only. The view's own tip remains and now answers at (45, 45) too.
  view->removeAllToolTips();
  EXPECT_STREQ(view->toolTipAtPoint(NSMakePoint(45, 45))->UTF8String(), "Editor");
}

} // namespace

/*
 * Implements the view tree: parent and child links, window membership, dirty areas, hit testing,
 * coordinate conversion and tool tips. Conversions go through window coordinates, built by
 * chaining one step per ancestor. Changes to the tree or to visibility first move the focus out of
 * the affected subtree, then update links and tell the views through hooks. Dirty areas gather in
 * each view, while the window just gets a flag that something needs drawing.
 */
#include "AppKit/NSView.h"

#include "AppKit/NSWindow.h"
#include "Foundation/NSString.h"

#include <algorithm>

namespace
{

NSToolTipTag s_nextToolTipTag = 1;

// From a view's coordinates to its superview's (or its window's, for a root view).
CGAffineTransform StepToSuperview(const NSView* view)
{
  NSRect frame = view->frame();
  bool superFlipped = view->superview() != nullptr && view->superview()->isFlipped();
  if (view->isFlipped() == superFlipped)
    return CGAffineTransformMakeTranslation(frame.origin.x, frame.origin.y);
  // When the two y axes run opposite ways, y is mirrored within the frame. For a frame at y 20
  // with height 50, local y 0 maps to 70 and local y 50 to 20.
  return CGAffineTransformMake(1, 0, 0, -1, frame.origin.x, frame.origin.y + frame.size.height);
}

template <class Visit> void ForEachInSubtree(NSView* view, Visit visit)
{
  visit(view);
  for (NSView* sub : *view->subviews())
    ForEachInSubtree(sub, visit);
}

} // namespace

NS_IMPLEMENT_CLASS(NSView, "NSView")

NSView::~NSView()
{
  // A subview may outlive this view through another reference, so its window and superview
  // pointers are cleared.
  for (NSView* sub : *mSubviews)
  {
    sub->moveToWindow(nullptr);
    sub->mSuperview = nullptr;
  }
}

NSView* NSView::initWithFrame(NSRect frame)
{
  mFrame = frame;
  return this;
}

void NSView::setFrame(NSRect frame)
{
  // The old area has to be marked in the superview before mFrame changes, or the view would leave
  // its old image behind.
  if (mSuperview != nullptr) mSuperview->setNeedsDisplayInRect(mFrame);
  mFrame = frame;
  setNeedsDisplay(true);
}

void NSView::setFrameOrigin(NSPoint origin)
{
  setFrame({origin, mFrame.size});
}

void NSView::setFrameSize(NSSize size)
{
  setFrame({mFrame.origin, size});
}

void NSView::setHidden(bool hidden)
{
  if (hidden == mHidden) return;
  mHidden = hidden;
  if (mSuperview != nullptr) mSuperview->setNeedsDisplayInRect(mFrame);
  auto* focused = mWindow != nullptr ? dynamic_cast<NSView*>(mWindow->firstResponder()) : nullptr;
  // A hidden view must not go on receiving keys, so the focus is dropped if it lies anywhere in
  // this subtree.
  if (hidden && focused != nullptr && focused->isDescendantOf(this))
    mWindow->makeFirstResponder(nullptr);
}

bool NSView::isDescendantOf(const NSView* view) const
{
  // A view counts as its own descendant; the focus checks and addSubview rely on this.
  for (const NSView* v = this; v != nullptr; v = v->mSuperview)
    if (v == view) return true;
  return false;
}

NSResponder* NSView::nextResponder() const
{
  if (mSuperview != nullptr) return mSuperview;
  if (mWindow != nullptr && mWindow->contentView() == this) return mWindow;
  return nullptr;
}

void NSView::addSubview(NSView* view)
{
  // Adding an ancestor would close a loop in the tree, and walks up the superviews would not end.
  if (view == nullptr || view == this || isDescendantOf(view)) return;
  // Leaving the old superview may release the last reference before the new array takes its own. A
  // view already in this one is moved to the end of the list.
  NSRef<NSView> keep = NSRef<NSView>::retaining(view);
  if (view->mSuperview != nullptr) view->removeFromSuperview();
  mSubviews->addObject(view);
  view->mSuperview = this;
  view->moveToWindow(mWindow);
  view->viewDidMoveToSuperview();
  view->setNeedsDisplay(true);
}

void NSView::removeFromSuperview()
{
  if (mSuperview == nullptr) return;
  NSRef<NSView> keep = NSRef<NSView>::retaining(this);
  auto* focused = mWindow != nullptr ? dynamic_cast<NSView*>(mWindow->firstResponder()) : nullptr;
  // Done while the view is still in its window, since resigning the focus can run other code that
  // expects it there.
  if (focused != nullptr && focused->isDescendantOf(this)) mWindow->makeFirstResponder(nullptr);
  // The responder change may already have taken the view out.
  if (mSuperview == nullptr) return;
  NSView* superview = mSuperview;
  superview->setNeedsDisplayInRect(mFrame);
  moveToWindow(nullptr);
  superview->mSubviews->removeObject(this);
  mSuperview = nullptr;
  viewDidMoveToSuperview();
}

void NSView::moveToWindow(NSWindow* window)
{
  if (window == mWindow) return;
  // Three separate passes over the subtree: every "will" hook runs before any window pointer
  // changes, and every "did" hook runs after all have changed. No hook sees a half-moved subtree.
  ForEachInSubtree(this, [window](NSView* v) { v->viewWillMoveToWindow(window); });
  ForEachInSubtree(this, [window](NSView* v) { v->mWindow = window; });
  ForEachInSubtree(this, [](NSView* v) { v->viewDidMoveToWindow(); });
}

void NSView::viewWillMoveToWindow(NSWindow*) {}

void NSView::viewDidMoveToWindow() {}

void NSView::viewDidMoveToSuperview() {}

void NSView::setNeedsDisplay(bool flag)
{
  if (flag)
    setNeedsDisplayInRect(bounds());
  else
    mDirty.clear();
}

void NSView::setNeedsDisplayInRect(NSRect rect)
{
  NSRect area = NSIntersectionRect(CGRectStandardize(rect), bounds());
  if (NSIsEmptyRect(area)) return;
  // Keeps the list short: an area inside a listed one is not added, and a new area removes those
  // it covers. With (0,0,10,10) listed, adding (0,0,20,20) leaves just the larger one.
  if (std::none_of(mDirty.begin(), mDirty.end(), [&](NSRect r) { return NSContainsRect(r, area); }))
  {
    std::erase_if(mDirty, [&](NSRect r) { return NSContainsRect(area, r); });
    mDirty.push_back(area);
  }
  if (mWindow != nullptr) mWindow->setViewsNeedDisplay(true);
}

void NSView::drawRect(NSRect) {}

// Takes the point in the superview's coordinates. A point outside the frame is refused at once, so
// subviews reaching beyond it cannot be hit there.
NSView* NSView::hitTest(NSPoint point)
{
  bool superFlipped = mSuperview != nullptr && mSuperview->isFlipped();
  if (mHidden || !NSMouseInRect(point, mFrame, superFlipped)) return nullptr;
  NSPoint local =
      CGPointApplyAffineTransform(point, CGAffineTransformInvert(StepToSuperview(this)));
  // Goes from last to first, so the subview added later wins where two overlap. The test in the
  // loop condition comes before the decrement, which keeps the unsigned index from wrapping on an
  // empty list.
  for (NSUInteger i = mSubviews->count(); i-- > 0;)
    if (NSView* hit = mSubviews->objectAtIndex(i)->hitTest(local)) return hit;
  return this;
}

bool NSView::acceptsFirstMouse(NSEvent*)
{
  return false;
}

CGAffineTransform NSView::transformToWindow() const
{
  CGAffineTransform t = CGAffineTransformIdentity;
  for (const NSView* v = this; v != nullptr; v = v->mSuperview)
    t = CGAffineTransformConcat(t, StepToSuperview(v));
  return t;
}

NSRect NSView::visibleRectInWindow() const
{
  // Clips the bounds to each ancestor's bounds in window coordinates; the result is empty when the
  // view is scrolled or placed fully outside one of them. Hidden views are not considered.
  NSRect visible = CGRectApplyAffineTransform(bounds(), transformToWindow());
  for (const NSView* v = mSuperview; v != nullptr; v = v->mSuperview)
    visible = NSIntersectionRect(visible,
                                 CGRectApplyAffineTransform(v->bounds(), v->transformToWindow()));
  return visible;
}

NSPoint NSView::convertPointFromView(NSPoint point, const NSView* view) const
{
  // A null view means the point is already in window coordinates; the other three conversions
  // treat null the same way.
  NSPoint base =
      view != nullptr ? CGPointApplyAffineTransform(point, view->transformToWindow()) : point;
  return CGPointApplyAffineTransform(base, CGAffineTransformInvert(transformToWindow()));
}

NSPoint NSView::convertPointToView(NSPoint point, const NSView* view) const
{
  NSPoint base = CGPointApplyAffineTransform(point, transformToWindow());
  return view != nullptr
             ? CGPointApplyAffineTransform(base, CGAffineTransformInvert(view->transformToWindow()))
             : base;
}

NSRect NSView::convertRectFromView(NSRect rect, const NSView* view) const
{
  NSRect base =
      view != nullptr ? CGRectApplyAffineTransform(rect, view->transformToWindow()) : rect;
  return CGRectApplyAffineTransform(base, CGAffineTransformInvert(transformToWindow()));
}

NSRect NSView::convertRectToView(NSRect rect, const NSView* view) const
{
  NSRect base = CGRectApplyAffineTransform(rect, transformToWindow());
  return view != nullptr
             ? CGRectApplyAffineTransform(base, CGAffineTransformInvert(view->transformToWindow()))
             : base;
}

NSToolTipTag NSView::addToolTipRect(NSRect rect, NSViewToolTipOwner* owner, void* userData)
{
  // Tags come from one counter shared by all views, starting at 1.
  NSToolTipTag tag = s_nextToolTipTag++;
  mToolTips.push_back({tag, rect, owner, userData});
  return tag;
}

void NSView::removeToolTip(NSToolTipTag tag)
{
  std::erase_if(mToolTips, [tag](const ToolTipArea& area) { return area.tag == tag; });
}

void NSView::removeAllToolTips()
{
  mToolTips.clear();
}

void NSView::setToolTip(NSString* toolTip)
{
  mToolTip = NSRef<NSString>(toolTip != nullptr ? toolTip->copy() : nullptr);
}

NSString* NSView::toolTipAtPoint(NSPoint point)
{
  // Searches the newest rectangle first, so a later one wins over an earlier one beneath it.
  // Outside them all, the view's own tool tip is the answer, which may be null.
  for (auto area = mToolTips.rbegin(); area != mToolTips.rend(); ++area)
    if (area->owner != nullptr && NSPointInRect(point, area->rect))
      return area->owner->stringForToolTip(this, area->tag, point, area->userData);
  return mToolTip.get();
}

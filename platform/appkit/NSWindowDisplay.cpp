// The display pass: the areas the views asked for, drawn into the backing store.

#include "AppKit/NSColor.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKit/NSView.h"
#include "AppKit/NSWindow.h"

#include <map>

namespace
{

// The nearest opaque view at or above the view; null when none is opaque, in which case the
// window's background is drawn first.
NSView* OpaqueAncestor(NSView* view)
{
  for (NSView* v = view; v != nullptr; v = v->superview())
    if (v->isOpaque()) return v;
  return nullptr;
}

std::vector<NSRect> Clipped(const std::vector<NSRect>& rects, NSRect visible)
{
  std::vector<NSRect> parts;
  for (NSRect r : rects)
    if (NSRect part = NSIntersectionRect(r, visible); !NSIsEmptyRect(part)) parts.push_back(part);
  return parts;
}

template <class Visit> void ForEachVisible(NSView* view, Visit visit)
{
  if (view->isHidden()) return;
  visit(view);
  for (NSView* sub : *view->subviews())
    ForEachVisible(sub, visit);
}

} // namespace

void NSWindow::display()
{
  mContentView->setNeedsDisplay(true);
  mViewsNeedDisplay = true;
  displayIfNeeded();
}

void NSWindow::displayIfNeeded()
{
  if (!mViewsNeedDisplay) return;
  mViewsNeedDisplay = false;
  NSRef<NSWindow> keep = NSRef<NSWindow>::retaining(this);

  // Each dirty area goes to the view it is drawn from; null stands for the window background.
  std::map<NSView*, std::vector<NSRect>> areas;
  ForEachVisible(mContentView.get(),
                 [&](NSView* view)
                 {
                   for (NSRect r : view->mDirty)
                   {
                     NSRect area = NSIntersectionRect(
                         CGRectApplyAffineTransform(r, view->transformToWindow()),
                         view->visibleRectInWindow());
                     if (!NSIsEmptyRect(area)) areas[OpaqueAncestor(view)].push_back(area);
                   }
                   view->mDirty.clear();
                 });
  if (areas.empty() || mBackingStore == nullptr) return;

  // An area drawn from a view would be drawn again by an ancestor that also draws: each goes
  // to the outermost one, and everything goes to the background when it is drawn at all.
  std::map<NSView*, std::vector<NSRect>> passes;
  for (auto& [root, rects] : areas)
  {
    NSView* target = root;
    for (NSView* v = root; v != nullptr; v = v->superview())
      if (areas.contains(v)) target = v;
    if (areas.contains(nullptr)) target = nullptr;
    passes[target].insert(passes[target].end(), rects.begin(), rects.end());
  }

  // Passes in painter order; each draws its root and every view painted after it (its subviews
  // and the views above it) over its areas.
  if (auto background = passes.find(nullptr); background != passes.end())
  {
    fillBackground(background->second);
    bool started = true;
    drawViewTree(mContentView.get(), nullptr, background->second, started);
    return;
  }
  std::vector<NSView*> order;
  ForEachVisible(mContentView.get(), [&](NSView* view) { order.push_back(view); });
  for (NSView* root : order)
    if (auto pass = passes.find(root); pass != passes.end())
    {
      bool started = false;
      drawViewTree(mContentView.get(), root, pass->second, started);
    }
}

void NSWindow::fillBackground(const std::vector<NSRect>& windowRects)
{
  if (mBackingStore == nullptr || windowRects.empty()) return;
  CGContextSaveGState(mBackingStore);
  CGContextScaleCTM(mBackingStore, mScale, mScale);
  CGContextClipToRects(mBackingStore, windowRects.data(), windowRects.size());
  NSRect all = NSMakeRect(0, 0, mFrame.size.width, mFrame.size.height);
  CGContextClearRect(mBackingStore, all);
  if (NSColor* color = mBackgroundColor.get())
  {
    CGContextSetRGBFillColor(mBackingStore, color->redComponent(), color->greenComponent(),
                             color->blueComponent(), color->alphaComponent());
    CGContextFillRect(mBackingStore, all);
  }
  CGContextRestoreGState(mBackingStore);
}

void NSWindow::drawViewTree(NSView* view, NSView* root, const std::vector<NSRect>& windowRects,
                            bool& started)
{
  if (view->isHidden()) return;
  started = started || view == root;
  std::vector<NSRect> parts = Clipped(windowRects, view->visibleRectInWindow());
  if (parts.empty()) return;
  if (started) drawView(view, parts);
  // The view may have changed its subviews while drawing; draw the ones present now.
  NSRef<NSArray<NSView>> subviews = NSRef<NSArray<NSView>>::retaining(view->subviews());
  for (NSView* sub : *subviews)
    drawViewTree(sub, root, parts, started);
}

void NSWindow::drawView(NSView* view, const std::vector<NSRect>& parts)
{
  CGAffineTransform toWindow = view->transformToWindow();
  CGAffineTransform toView = CGAffineTransformInvert(toWindow);
  std::vector<NSRect> local;
  NSRect dirty = NSZeroRect;
  for (NSRect part : parts)
  {
    local.push_back(CGRectApplyAffineTransform(part, toView));
    dirty = NSUnionRect(dirty, local.back());
  }

  CGContextSaveGState(mBackingStore);
  CGContextScaleCTM(mBackingStore, mScale, mScale);
  CGContextConcatCTM(mBackingStore, toWindow);
  CGContextClipToRects(mBackingStore, local.data(), local.size());
  NSGraphicsContext::saveGraphicsState();
  NSGraphicsContext::setCurrentContext(
      NSGraphicsContext::graphicsContextWithGraphicsPort(mBackingStore, view->isFlipped()));
  view->mRectsBeingDrawn = local;
  view->drawRect(dirty);
  view->mRectsBeingDrawn.clear();
  NSGraphicsContext::restoreGraphicsState();
  CGContextRestoreGState(mBackingStore);
}

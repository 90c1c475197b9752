#pragma once
// Views: rectangles in a tree, drawn by the window's display pass and hit by its events.
//
// A view's frame is in its superview's coordinates, its bounds in its own (origin at 0, 0). Both
// run bottom-up unless the view reports isFlipped, in which case its own y axis runs down from
// its top edge. A subclass overrides drawRect to paint (the current NSGraphicsContext is set up
// for the view, clipped to the areas being drawn) and the NSResponder event methods to react.

#include "AppKit/NSResponder.h"
#include "CoreGraphics/CGAffineTransform.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSGeometry.h"
#include "Foundation/NSRef.h"

#include <vector>

class NSString;
class NSView;
class NSWindow;

using NSToolTipTag = NSInteger;

// The owner of a tooltip area answers its text when the tooltip is about to show.
class NS_EXPORT NSViewToolTipOwner
{
public:
  virtual NSString* stringForToolTip(NSView* view, NSToolTipTag tag, NSPoint point,
                                     void* userData) = 0;

protected:
  virtual ~NSViewToolTipOwner() = default;
};

class NS_EXPORT NSView : public NSResponder
{
  NS_DECLARE_CLASS(NSView, NSResponder)

  NSObject* init() override { return initWithFrame(NSZeroRect); }
  virtual NSView* initWithFrame(NSRect frame);

  NSRect frame() const { return mFrame; }
  // A new frame marks the view as needing display.
  virtual void setFrame(NSRect frame);
  void setFrameOrigin(NSPoint origin);
  void setFrameSize(NSSize size);
  NSRect bounds() const { return NSMakeRect(0, 0, mFrame.size.width, mFrame.size.height); }
  virtual bool isFlipped() const { return false; }
  // An opaque view paints all of its area, so what lies behind it need not be drawn first.
  virtual bool isOpaque() const { return false; }
  bool isHidden() const { return mHidden; }
  void setHidden(bool hidden);

  NSView* superview() const { return mSuperview; }
  NSArray<NSView>* subviews() const { return mSubviews.get(); }
  NSWindow* window() const { return mWindow; }
  bool isDescendantOf(const NSView* view) const;
  NSResponder* nextResponder() const override;

  // Adds the view on top of the others; it is first removed from a previous superview.
  void addSubview(NSView* view);
  // Leaves the superview (and window). If the view or one of its subviews was the window's
  // first responder, the window becomes its own first responder.
  virtual void removeFromSuperview();

  // Told before and after the view (with its superview) enters or leaves a window.
  virtual void viewWillMoveToWindow(NSWindow* window);
  virtual void viewDidMoveToWindow();
  virtual void viewDidMoveToSuperview();

  void setNeedsDisplay(bool flag);
  // Records the area (cut to the bounds) for the window's next display pass.
  void setNeedsDisplayInRect(NSRect rect);
  bool needsDisplay() const { return !mDirty.empty(); }
  // The areas recorded for the next display pass, in the view's coordinates (the platform keeps
  // them to itself; the stand-in shows them to hosts and tests).
  const std::vector<NSRect>& rectsNeedingDisplay() const { return mDirty; }
  // Paints the view; dirtyRect bounds the areas being drawn.
  virtual void drawRect(NSRect dirtyRect);
  // During drawRect: the areas being drawn, in the view's coordinates.
  const std::vector<NSRect>& rectsBeingDrawn() const { return mRectsBeingDrawn; }

  // The deepest visible view under the point (in the superview's coordinates), or nil.
  virtual NSView* hitTest(NSPoint point);
  // A click in a window that is not yet key reaches the view only if it accepts the first mouse.
  virtual bool acceptsFirstMouse(NSEvent* event);

  // A nil view stands for the window's base coordinates.
  NSPoint convertPointFromView(NSPoint point, const NSView* view) const;
  NSPoint convertPointToView(NSPoint point, const NSView* view) const;
  NSRect convertRectFromView(NSRect rect, const NSView* view) const;
  NSRect convertRectToView(NSRect rect, const NSView* view) const;

  // The owner is not retained and must outlive the area or remove it.
  NSToolTipTag addToolTipRect(NSRect rect, NSViewToolTipOwner* owner, void* userData);
  void removeToolTip(NSToolTipTag tag);
  void removeAllToolTips();
  void setToolTip(NSString* toolTip);
  NSString* toolTip() const { return mToolTip.get(); }
  // The text of the area under the point (view coordinates), the view's own tooltip, or nil.
  NSString* toolTipAtPoint(NSPoint point);

protected:
  NSView() = default;
  ~NSView() override;

private:
  friend class NSWindow;
  struct ToolTipArea
  {
    NSToolTipTag tag;
    NSRect rect;
    NSViewToolTipOwner* owner;
    void* userData;
  };

  // From the view's coordinates to its window's base coordinates.
  CGAffineTransform transformToWindow() const;
  // The part of the view inside all its ancestors, in window coordinates.
  NSRect visibleRectInWindow() const;
  void moveToWindow(NSWindow* window);

  NSRect mFrame{};
  bool mHidden = false;
  NSView* mSuperview = nullptr;
  NSWindow* mWindow = nullptr;
  NSRef<NSMutableArray<NSView>> mSubviews{NSMutableArray<NSView>::alloc()};
  std::vector<NSRect> mDirty;
  std::vector<NSRect> mRectsBeingDrawn;
  std::vector<ToolTipArea> mToolTips;
  NSRef<NSString> mToolTip;
};

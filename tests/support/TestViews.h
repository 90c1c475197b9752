#pragma once
// Views and helpers shared by the window, event and control tests.

#include <AppKit/NSEvent.h>
#include <AppKit/NSGraphicsContext.h>
#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>
#include <CoreGraphics/CGBitmapContext.h>
#include <CoreGraphics/CGWindow.h>
#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSString.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A view that fills its bounds with one colour and records what reaches it.
class PaintView : public NSView
{
  NS_DECLARE_CLASS(PaintView, NSView)

  bool isFlipped() const override { return mFlipped; }
  bool isOpaque() const override { return mOpaque; }
  bool acceptsFirstResponder() override { return mAcceptsFirstResponder; }
  bool acceptsFirstMouse(NSEvent*) override { return mAcceptsFirstMouse; }

  void drawRect(NSRect dirtyRect) override;
  void mouseDown(NSEvent* event) override { record("down", event); }
  void mouseUp(NSEvent* event) override { record("up", event); }
  void mouseDragged(NSEvent* event) override { record("drag", event); }
  void rightMouseDown(NSEvent* event) override { record("rdown", event); }
  void mouseMoved(NSEvent* event) override { record("moved", event); }
  void scrollWheel(NSEvent* event) override { record("wheel", event); }
  void keyDown(NSEvent* event) override;
  void viewDidMoveToWindow() override { mLog.push_back(window() != nullptr ? "in window" : "out"); }

  struct Hit
  {
    std::string what;
    NSPoint local;
    NSUInteger flags;
    NSInteger clicks;
    CGFloat deltaY;
  };

  std::array<std::uint8_t, 3> mColor{255, 0, 0};
  bool mFlipped = false;
  bool mOpaque = true;
  bool mAcceptsFirstResponder = true;
  bool mAcceptsFirstMouse = true;
  bool mPassKeys = false;
  std::vector<NSRect> mDrawn;
  std::vector<std::vector<NSRect>> mDrawnParts;
  std::vector<bool> mDrawnFlipped;
  std::vector<Hit> mHits;
  std::vector<std::string> mLog;

private:
  void record(const char* what, NSEvent* event);
};

// Autorelease pool, a main screen at scale 1 and a second screen at scale 2 to its right.
class WindowFixture
{
protected:
  WindowFixture();
  ~WindowFixture();

  // A titled window whose content is w by h at the origin on screen 1 or 2, kept by the caller.
  NSRef<NSWindow> makeWindow(CGFloat w, CGFloat h, int screen = 1,
                             NSUInteger style = NSTitledWindowMask);
  NSRef<PaintView> makeView(NSRect frame, std::array<std::uint8_t, 3> color);

  NSEvent* mouse(NSEventType type, NSWindow* window, CGFloat x, CGFloat y, NSUInteger flags = 0,
                 NSInteger clicks = 1);
  NSEvent* key(NSWindow* window, const char* characters, unsigned short keyCode,
               NSUInteger flags = 0);

  NSAutoreleasePool mPool;
};

// The window's pixels read back through CGWindowListCreateImage, as R, G, B, A bytes with
// row 0 at the top.
class WindowPixels
{
public:
  explicit WindowPixels(NSWindow* window);
  size_t width() const { return mWidth; }
  size_t height() const { return mHeight; }
  std::array<std::uint8_t, 3> rgb(size_t x, size_t row) const;

private:
  size_t mWidth = 0;
  size_t mHeight = 0;
  std::vector<std::uint8_t> mBytes;
};

/*
 * Gives window tests a recording view, a two-display setup, ready-made events and a way to read a
 * window's pixels. A test makes a window and view through the fixture, sends it events or lets it
 * draw, then compares the view's lists or the captured colours. The display setup is shared by the
 * whole process, so the fixture sets it on entry and puts a single display in place on exit.
 */
#include "tests/support/TestViews.h"

#include <AppKit/NSScreen.h>
#include <CoreGraphics/CGDirectDisplay.h>

NS_IMPLEMENT_CLASS(PaintView, "PaintView_vTest")

void PaintView::drawRect(NSRect dirtyRect)
{
  // The dirty rectangle is only recorded; the fill below covers the whole bounds, leaving it to
  // the context's clip to limit what changes.
  mDrawn.push_back(dirtyRect);
  mDrawnParts.push_back(rectsBeingDrawn());
  NSGraphicsContext* context = NSGraphicsContext::currentContext();
  mDrawnFlipped.push_back(context->isFlipped());
  CGContextSetRGBFillColor(context->CGContext(), mColor[0] / 255.0, mColor[1] / 255.0,
                           mColor[2] / 255.0, 1);
  CGContextFillRect(context->CGContext(), bounds());
}

void PaintView::keyDown(NSEvent* event)
{
  // Key events have no useful position, click count or delta, so those fields are zero.
  mHits.push_back({std::string("key ") + event->characters()->UTF8String(), NSZeroPoint,
                   event->modifierFlags(), 0, 0});
  if (mPassKeys) NSView::keyDown(event);
}

void PaintView::record(const char* what, NSEvent* event)
{
  // A null source view means window coordinates, so the stored point is in the view's own system
  // and follows its flipping.
  mHits.push_back({what, convertPointFromView(event->locationInWindow(), nullptr),
                   event->modifierFlags(), event->clickCount(), event->deltaY()});
}

WindowFixture::WindowFixture()
{
  StandIn::SetDisplays({{CGRectMake(0, 0, 1000, 800), 1}, {CGRectMake(1000, 0, 1000, 800), 2}});
}

WindowFixture::~WindowFixture()
{
  StandIn::SetDisplays({{CGRectMake(0, 0, 1920, 1080), 1}});
}

NSRef<NSWindow> WindowFixture::makeWindow(CGFloat w, CGFloat h, int screen, NSUInteger style)
{
  NSScreen* on = NSScreen::screenForDisplay(static_cast<CGDirectDisplayID>(screen));
  NSRef<NSWindow> window(NSWindow::alloc()->initWithContentRect(NSMakeRect(100, 100, w, h), style,
                                                                NSBackingStoreBuffered, false, on));
  // The returned reference owns the window; without this, closing it would release it once more.
  window->setReleasedWhenClosed(false);
  return window;
}

NSRef<PaintView> WindowFixture::makeView(NSRect frame, std::array<std::uint8_t, 3> color)
{
  NSRef<PaintView> view(PaintView::alloc());
  view->initWithFrame(frame);
  view->mColor = color;
  return view;
}

NSEvent* WindowFixture::mouse(NSEventType type, NSWindow* window, CGFloat x, CGFloat y,
                              NSUInteger flags, NSInteger clicks)
{
  return NSEvent::mouseEventWithType(type, NSMakePoint(x, y), flags, 0, window->windowNumber(),
                                     nullptr, 0, clicks, 1);
}

NSEvent* WindowFixture::key(NSWindow* window, const char* characters, unsigned short keyCode,
                            NSUInteger flags)
{
  // The same string serves as the characters with and without modifiers, so flags do not alter the
  // text.
  NSString* text = NSString::stringWithUTF8String(characters);
  return NSEvent::keyEventWithType(NSKeyDown, NSZeroPoint, flags, 0, window->windowNumber(),
                                   nullptr, text, text, false, keyCode);
}

// Draws the captured image into a bitmap of known layout, so that rgb() need not care how the
// capture was stored. The size is in pixels, not points.
WindowPixels::WindowPixels(NSWindow* window)
{
  CGImageRef image = CGWindowListCreateImage(CGRectNull, kCGWindowListOptionIncludingWindow,
                                             static_cast<CGWindowID>(window->windowNumber()),
                                             kCGWindowImageDefault);
  // Without an image the size stays 0 by 0 and no bytes exist, so check width() and height()
  // before calling rgb().
  if (image == nullptr) return;
  mWidth = CGImageGetWidth(image);
  mHeight = CGImageGetHeight(image);
  // The buffer must have its final size before the context is made, as the context writes straight
  // into it.
  mBytes.assign(mWidth * mHeight * 4, 0);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGContextRef context = CGBitmapContextCreate(mBytes.data(), mWidth, mHeight, 8, mWidth * 4, space,
                                               kCGImageAlphaPremultipliedLast);
  CGContextDrawImage(context,
                     CGRectMake(0, 0, static_cast<CGFloat>(mWidth), static_cast<CGFloat>(mHeight)),
                     image);
  CGContextRelease(context);
  CGColorSpaceRelease(space);
  CGImageRelease(image);
}

std::array<std::uint8_t, 3> WindowPixels::rgb(size_t x, size_t row) const
{
  // Four bytes per pixel and no row padding: at width 10, x = 3 in row 2 starts at byte (2 * 10 +
  // 3) * 4 = 92. Neither coordinate is range-checked.
  const std::uint8_t* p = &mBytes[(row * mWidth + x) * 4];
  return {p[0], p[1], p[2]};
}

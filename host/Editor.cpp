#include "Editor.h"

#include "AtomicFile.h"
#include "CFRef.h"
#include "CFStrings.h"
#include "HostError.h"
#include "PngFile.h"
#include "Status.h"

#include <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <ImagingKit/KitMemBitmap.h>
#include <objc/runtime.h>

#include <algorithm>
#include <memory>

namespace tovrix::host
{
namespace
{

// Each run of the main loop lets this much (virtual) time pass: a few ticks of a 25 Hz redraw
// timer, so every change is painted before the next event arrives.
constexpr NSTimeInterval kSettleSeconds = 0.12;
// A drag arrives as this many movement events, as a hand would send them.
constexpr int kDragSteps = 8;
// Far beyond the editor and the travel of any control; points and drags beyond it are taken
// as this far, so the event coordinates stay well inside the window system's range.
constexpr double kMaxDragPixels = 10000.0;

// Lets the editor's timers run, then has the window draw what its views asked to redraw, as the
// window server would before the next event.
void settle(NSWindow* window)
{
  NSRunLoop::mainRunLoop()->runModeBeforeDate(NSDefaultRunLoopMode,
                                              NSDate::dateWithTimeIntervalSinceNow(kSettleSeconds));
  window->displayIfNeeded();
}

// The view factory the unit names through its CocoaUI property, found by class name once the
// bundle is loaded, as a Cocoa host finds it.
NSRef<NSView> makeEditorView(AudioUnit unit)
{
  AudioUnitCocoaViewInfo info{};
  UInt32 size = sizeof(info);
  const OSStatus status = AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI,
                                               kAudioUnitScope_Global, 0, &info, &size);
  if (status != noErr) throw HostError("the unit has no Cocoa editor (" + statusText(status) + ")");
  const CFRef<CFURLRef> location(info.mCocoaAUViewBundleLocation);
  const CFRef<CFStringRef> className(info.mCocoaAUViewClass[0]);
  const std::string name = toString(className.get());

  const Class factoryClass = objc_getClass(name.c_str());
  if (!factoryClass)
    throw HostError("the editor's view factory class " + name + " is not registered");
  const NSRef<NSObject> object(factoryClass->alloc()->init());
  auto* factory = dynamic_cast<AUCocoaUIBase*>(object.get());
  if (!factory) throw HostError(name + " is not an Audio Unit Cocoa view factory");
  NSRef<NSView> view(factory->uiViewForAudioUnit(unit, NSMakeSize(0, 0)));
  if (!view) throw HostError(name + " gave no editor view for the unit");
  return view;
}

// A mouse event at a point of the window's content, given top-down in window points.
void send(NSWindow* window, NSEventType type, double x, double y)
{
  const double height = window->frame().size.height;
  NSEvent* event =
      NSEvent::mouseEventWithType(type, NSMakePoint(x, height - y), 0, StandIn::ClockNow(),
                                  window->windowNumber(), nullptr, 0, 1, 1.0F);
  window->sendEvent(event);
}

// The editor view maps a window point to editor pixel (trunc(x) - 2, trunc(y) - 3 counted from
// the bottom), so the editor pixel (x, y) is hit at window point (x + 2.5, y + 2.5), top-down.
constexpr double kEditorPixelToWindowPoint = 2.5;

void replay(NSWindow* window, const MouseAction& a)
{
  const auto limit = [](int v) { return std::clamp<double>(v, -kMaxDragPixels, kMaxDragPixels); };
  const double x = limit(a.x) + kEditorPixelToWindowPoint;
  const double y = limit(a.y) + kEditorPixelToWindowPoint;
  const double dx = limit(a.dx);
  const double dy = limit(a.dy);
  send(window, NSLeftMouseDown, x, y);
  settle(window);
  if (a.drag)
    for (int step = 1; step <= kDragSteps; ++step)
    {
      send(window, NSLeftMouseDragged, x + dx * step / kDragSteps, y + dy * step / kDragSteps);
      settle(window);
    }
  send(window, NSLeftMouseUp, x + dx, y + dy);
  settle(window);
}

// The window's backing store as kit pixels (A, R, G, B in memory: alpha first, big-endian).
std::unique_ptr<KitMemBitmap> windowPixels(NSWindow* window)
{
  CGImageRef image = CGWindowListCreateImage(CGRectNull, kCGWindowListOptionIncludingWindow,
                                             static_cast<CGWindowID>(window->windowNumber()),
                                             kCGWindowImageDefault);
  if (!image) throw HostError("the editor's window has no pixels to read");
  const auto w = static_cast<int>(CGImageGetWidth(image));
  const auto h = static_cast<int>(CGImageGetHeight(image));
  auto bitmap = std::make_unique<KitMemBitmap>(w, h);
  CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
  CGContextRef context =
      CGBitmapContextCreate(bitmap->getBits(), static_cast<size_t>(w), static_cast<size_t>(h), 8,
                            static_cast<size_t>(bitmap->getRowSpan()) * 4, space,
                            kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Big);
  CGContextDrawImage(context, CGRectMake(0, 0, w, h), image);
  CGContextRelease(context);
  CGColorSpaceRelease(space);
  CGImageRelease(image);
  return bitmap;
}

// The host's window for the editor; the view leaves it (stopping its timer and closing the
// editor) before the window goes.
class EditorWindow
{
public:
  EditorWindow(NSView* view, int scale)
  {
    const NSSize size = view->frame().size;
    StandIn::SetDisplays({{CGRectMake(0, 0, 1920, 1080), static_cast<CGFloat>(scale)}});
    mWindow = NSRef<NSWindow>(
        NSWindow::alloc()->initWithContentRect(NSMakeRect(100, 100, size.width, size.height),
                                               NSTitledWindowMask, NSBackingStoreBuffered, false));
    mWindow->setReleasedWhenClosed(false);
    mWindow->contentView()->addSubview(view);
    mView = NSRef<NSView>::retaining(view);
    mWindow->makeKeyAndOrderFront(nullptr);
  }
  ~EditorWindow()
  {
    mView->removeFromSuperview();
    mWindow->close();
  }
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  NSWindow* get() const { return mWindow.get(); }

private:
  NSRef<NSWindow> mWindow;
  NSRef<NSView> mView;
};

} // namespace

EditorPicture showEditor(AudioUnit unit, int scale, const std::vector<MouseAction>& actions,
                         const std::string& pngPath)
{
  NSApplication::sharedApplication();
  const NSAutoreleasePool pool;
  AtomicFile out(pngPath);
  std::unique_ptr<KitMemBitmap> pixels;
  {
    const NSRef<NSView> view = makeEditorView(unit);
    const EditorWindow window(view.get(), scale);
    settle(window.get());
    for (const auto& action : actions)
      replay(window.get(), action);
    settle(window.get());
    pixels = windowPixels(window.get());
  }
  writePng(out, *pixels);
  out.commit();
  return {pixels->getWidth(), pixels->getHeight()};
}

} // namespace tovrix::host

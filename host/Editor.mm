#include "Editor.h"

#include "AtomicFile.h"
#include "HostError.h"
#include "PngFile.h"
#include "Status.h"
#include "XDisplay.h"
#include "au/cf/CFRef.h"
#include "au/cf/CFStrings.h"

#import <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>
#import <GNUstepGUI/GSDisplayServer.h>
#include <ImagingKit/KitMemBitmap.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace tovrix::host
{
namespace
{

// A drag arrives as this many movement events, as a hand would send them.
constexpr int kDragSteps = 8;
// Far beyond the editor and the travel of any control; points and drags beyond it are taken
// as this far, so the event coordinates stay well inside the window system's range.
constexpr double kMaxDragPixels = 10000.0;
// The view maps a window point to editor pixel (trunc(x) - 2, trunc(y) - 3 counted from the
// bottom), so the editor pixel (x, y) is hit at window point (x + 2.5, y + 2.5), top-down.
constexpr double kEditorPixelToWindowPoint = 2.5;
// Long enough for a few ticks of a 25 Hz redraw timer.
constexpr double kPaintSeconds = 0.12;

// GNUstep gives new windows the backing scale its GSScaleFactor default says.
void setBackingScale(int scale)
{
  NSUserDefaults* defaults = [NSUserDefaults standardUserDefaults];
  NSMutableDictionary* arguments = [NSMutableDictionary
      dictionaryWithDictionary:[defaults volatileDomainForName:NSArgumentDomain]];
  [arguments setObject:[NSString stringWithFormat:@"%d", scale] forKey:@"GSScaleFactor"];
  [defaults removeVolatileDomainForName:NSArgumentDomain];
  [defaults setVolatileDomain:arguments forName:NSArgumentDomain];
}

} // namespace

bool isCocoaViewFactory(const std::string& className)
{
  Class cls = NSClassFromString([NSString stringWithUTF8String:className.c_str()]);
  if (cls == Nil) return false;
  if ([cls conformsToProtocol:@protocol(AUCocoaUIBase)]) return true;
  // gcc's runtime tells protocols apart by their objects, and clang gives each image its own
  // object for a protocol: a bundle built by clang conforms to a protocol of the same name.
  for (Class c = cls; c != Nil; c = class_getSuperclass(c))
  {
    unsigned count = 0;
    Protocol** protocols = class_copyProtocolList(c, &count);
    bool named = false;
    for (unsigned i = 0; i < count && !named; ++i)
      named = std::strcmp(protocol_getName(protocols[i]), "AUCocoaUIBase") == 0;
    std::free(protocols);
    if (named) return true;
  }
  return false;
}

namespace
{

// The view factory the unit names through its CocoaUI property, found by class name once the
// bundle is loaded, as a Cocoa host finds it; the view with the reference from its creation.
NSView* makeEditorView(AudioUnit unit)
{
  AudioUnitCocoaViewInfo info{};
  UInt32 size = sizeof(info);
  const OSStatus status = AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI,
                                               kAudioUnitScope_Global, 0, &info, &size);
  if (status != noErr) throw HostError("the unit has no Cocoa editor (" + statusText(status) + ")");
  const CFRef<CFURLRef> location(info.mCocoaAUViewBundleLocation);
  const CFRef<CFStringRef> className(info.mCocoaAUViewClass[0]);
  // Our CoreFoundation is not bridged to Foundation: the name crosses as UTF-8.
  const std::string name = toString(className.get());

  Class factoryClass = NSClassFromString([NSString stringWithUTF8String:name.c_str()]);
  if (factoryClass == Nil)
    throw HostError("the editor's view factory class " + name + " is not registered");
  if (!isCocoaViewFactory(name)) throw HostError(name + " is not an Audio Unit Cocoa view factory");
  id<AUCocoaUIBase> factory = [[factoryClass alloc] init];
  NSView* view = [factory uiViewForAudioUnit:unit withSize:NSMakeSize(0, 0)];
  [(NSObject*)factory release];
  if (view == nil) throw HostError(name + " gave no editor view for the unit");
  return view;
}

NSEventType cocoaType(MouseEvent type)
{
  switch (type)
  {
  case MouseEvent::down:
    return NSLeftMouseDown;
  case MouseEvent::dragged:
    return NSLeftMouseDragged;
  case MouseEvent::up:
    return NSLeftMouseUp;
  case MouseEvent::rightDown:
    return NSRightMouseDown;
  case MouseEvent::rightUp:
    return NSRightMouseUp;
  case MouseEvent::moved:
    break;
  }
  return NSMouseMoved;
}

} // namespace

// The application object, made once, on the X display. GNUstep takes a program's arguments as
// documents to open and its own options, and would wait for those documents; the host's
// arguments are its own, so GNUstep sees the program name alone. The window system draws its
// own window frames: there may be no window manager.
void startApplication()
{
  if (NSApp != nil) return;
  ensureXDisplay();
  char* programOnly[] = {program_invocation_name, nullptr};
  GSInitializeProcess(1, programOnly, environ);
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [[NSUserDefaults standardUserDefaults]
      registerDefaults:[NSDictionary dictionaryWithObjectsAndKeys:@"NO",
                                                                  @"GSX11HandlesWindowDecorations",
                                                                  nil]];
  [NSApplication sharedApplication];
  [NSApp finishLaunching];
  [pool release];
}

struct EditorWindow::State
{
  NSWindow* window = nil;
  NSView* view = nil;
};

EditorWindow::EditorWindow(AudioUnit unit, int scale)
{
  startApplication();
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSView* view = nil;
  try
  {
    view = makeEditorView(unit);
  }
  catch (...)
  {
    [pool release];
    throw;
  }
  mState = std::make_unique<State>();
  mState->view = view;
  setBackingScale(scale);
  const NSSize size = [mState->view frame].size;
  mState->window =
      [[NSWindow alloc] initWithContentRect:NSMakeRect(100, 100, size.width, size.height)
                                  styleMask:NSTitledWindowMask
                                    backing:NSBackingStoreBuffered
                                      defer:NO];
  [mState->window setReleasedWhenClosed:NO];
  [[mState->window contentView] addSubview:mState->view];
  [mState->window makeKeyAndOrderFront:nil];
  [pool release];
  settle(kPaintSeconds);
}

EditorWindow::~EditorWindow()
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  if (mState->window != nil)
  {
    [mState->view removeFromSuperview];
    [mState->window close];
    [mState->window release];
  }
  [mState->view release];
  [pool release];
}

void EditorWindow::settle(double seconds) const
{
  NSAutoreleasePool* outer = [[NSAutoreleasePool alloc] init];
  NSDate* limit = [NSDate dateWithTimeIntervalSinceNow:seconds];
  for (;;)
  {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                        untilDate:limit
                                           inMode:NSDefaultRunLoopMode
                                          dequeue:YES];
    if (event != nil) [NSApp sendEvent:event];
    [pool release];
    if (event == nil) break;
  }
  [mState->window displayIfNeeded];
  [outer release];
}

void EditorWindow::mouse(MouseEvent type, double x, double y, unsigned modifiers, int clicks) const
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSView* content = [mState->window contentView];
  const NSPoint point = [content
      convertPoint:NSMakePoint(x + kEditorPixelToWindowPoint,
                               [content frame].size.height - (y + kEditorPixelToWindowPoint))
            toView:nil];
  NSEvent* event = [NSEvent mouseEventWithType:cocoaType(type)
                                      location:point
                                 modifierFlags:modifiers
                                     timestamp:[[NSProcessInfo processInfo] systemUptime]
                                  windowNumber:[mState->window windowNumber]
                                       context:nil
                                   eventNumber:0
                                    clickCount:clicks
                                      pressure:1.0F];
  [mState->window sendEvent:event];
  [pool release];
}

void EditorWindow::key(const std::string& characters, unsigned short keyCode,
                       unsigned modifiers) const
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSString* text = [NSString stringWithUTF8String:characters.c_str()];
  NSEvent* event = [NSEvent keyEventWithType:NSKeyDown
                                    location:NSZeroPoint
                               modifierFlags:modifiers
                                   timestamp:[[NSProcessInfo processInfo] systemUptime]
                                windowNumber:[mState->window windowNumber]
                                     context:nil
                                  characters:text
                 charactersIgnoringModifiers:text
                                   isARepeat:NO
                                     keyCode:keyCode];
  [mState->window sendEvent:event];
  [pool release];
}

void EditorWindow::replay(const MouseAction& a) const
{
  const auto limit = [](int v) { return std::clamp<double>(v, -kMaxDragPixels, kMaxDragPixels); };
  const double x = limit(a.x);
  const double y = limit(a.y);
  const double dx = limit(a.dx);
  const double dy = limit(a.dy);
  mouse(MouseEvent::down, x, y);
  settle();
  if (a.drag)
    for (int step = 1; step <= kDragSteps; ++step)
    {
      mouse(MouseEvent::dragged, x + dx * step / kDragSteps, y + dy * step / kDragSteps);
      settle();
    }
  mouse(MouseEvent::up, x + dx, y + dy);
  settle();
}

std::unique_ptr<KitMemBitmap> EditorWindow::pixels() const
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSView* content = [mState->window contentView];
  [content lockFocus];
  NSBitmapImageRep* image = [[NSBitmapImageRep alloc] initWithFocusedViewRect:[content bounds]];
  [content unlockFocus];
  if (image == nil || [image bitsPerSample] != 8 || [image isPlanar] || [image samplesPerPixel] < 3)
  {
    [image release];
    [pool release];
    throw HostError("the editor's window has no pixels to read");
  }
  const auto w = static_cast<int>([image pixelsWide]);
  const auto h = static_cast<int>([image pixelsHigh]);
  const auto step = static_cast<std::size_t>([image bitsPerPixel] / 8);
  const bool alphaFirst = ([image bitmapFormat] & NSAlphaFirstBitmapFormat) != 0;
  const bool alpha = [image hasAlpha];
  const unsigned char* data = [image bitmapData];
  auto bitmap = std::make_unique<KitMemBitmap>(w, h);
  for (int y = 0; y < h; ++y)
  {
    const unsigned char* in = data + static_cast<std::size_t>(y) * [image bytesPerRow];
    auto* out = reinterpret_cast<unsigned char*>(
        bitmap->getBits() + static_cast<std::ptrdiff_t>(y) * bitmap->getRowSpan());
    for (int x = 0; x < w; ++x, in += step, out += 4)
    {
      const unsigned char* rgb = alpha && alphaFirst ? in + 1 : in;
      out[0] = alpha ? (alphaFirst ? in[0] : in[3]) : 0xFF;
      out[1] = rgb[0];
      out[2] = rgb[1];
      out[3] = rgb[2];
    }
  }
  [image release];
  [pool release];
  return bitmap;
}

unsigned long EditorWindow::xWindow() const
{
  return reinterpret_cast<unsigned long>(
      [GSCurrentServer() windowDevice:static_cast<int>([mState->window windowNumber])]);
}

std::pair<int, int> EditorWindow::xPoint(double x, double y) const
{
  NSView* content = [mState->window contentView];
  const NSPoint base = [content
      convertPoint:NSMakePoint(x + kEditorPixelToWindowPoint,
                               [content frame].size.height - (y + kEditorPixelToWindowPoint))
            toView:nil];
  const CGFloat scale = [mState->window userSpaceScaleFactor];
  const CGFloat height = [mState->window frame].size.height;
  return {static_cast<int>(base.x * scale), static_cast<int>((height - base.y) * scale)};
}

objc_object* EditorWindow::cocoaView() const
{
  return (objc_object*)mState->view;
}

objc_object* EditorWindow::cocoaWindow() const
{
  return (objc_object*)mState->window;
}

std::string EditorWindow::viewClassName() const
{
  return [NSStringFromClass([mState->view class]) UTF8String];
}

bool EditorWindow::viewInWindow() const
{
  return mState->window != nil && [mState->view window] == mState->window;
}

void EditorWindow::destroyWindowFirst()
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [mState->window close];
  [mState->window release];
  mState->window = nil;
  [pool release];
}

EditorPicture showEditor(AudioUnit unit, int scale, const std::vector<MouseAction>& actions,
                         const std::string& pngPath)
{
  AtomicFile out(pngPath);
  std::unique_ptr<KitMemBitmap> pixels;
  {
    const EditorWindow window(unit, scale);
    for (const auto& action : actions)
      window.replay(action);
    window.settle(kPaintSeconds);
    pixels = window.pixels();
  }
  writePng(out, *pixels);
  out.commit();
  return {pixels->getWidth(), pixels->getHeight()};
}

} // namespace tovrix::host

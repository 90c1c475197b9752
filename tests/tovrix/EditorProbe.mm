// A component with nothing but a Cocoa editor: its CocoaUI property names a factory whose view is
// blue and marks, in red, every point where the mouse went down, was dragged to or went up.
// The host tests open it to check the editor path with a view whose pixels they can predict.

#import <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <AudioUnit/AudioUnit.h>

#include <cmath>
#include <vector>

namespace
{

constexpr CGFloat kWidth = 60;
constexpr CGFloat kHeight = 80;

} // namespace

@interface ProbeView_vHostTest : NSView
{
  std::vector<NSPoint>* mMarks;
}
@end

@implementation ProbeView_vHostTest

- (id)initWithFrame:(NSRect)frame
{
  self = [super initWithFrame:frame];
  if (self != nil) mMarks = new std::vector<NSPoint>;
  return self;
}

- (void)dealloc
{
  delete mMarks;
  [super dealloc];
}

- (BOOL)isOpaque
{
  return YES;
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event
{
  (void)event;
  return YES;
}

- (void)drawRect:(NSRect)rect
{
  (void)rect;
  [[NSColor colorWithDeviceRed:0 green:0 blue:1 alpha:1] set];
  NSRectFill([self bounds]);
  [[NSColor colorWithDeviceRed:1 green:0 blue:0 alpha:1] set];
  for (const NSPoint& p : *mMarks)
    NSRectFill(NSMakeRect(std::floor(p.x) - 1, std::floor(p.y) - 1, 3, 3));
}

- (void)mark:(NSEvent*)event
{
  mMarks->push_back([self convertPoint:[event locationInWindow] fromView:nil]);
  [self setNeedsDisplay:YES];
}

- (void)mouseDown:(NSEvent*)event
{
  [self mark:event];
}

- (void)mouseDragged:(NSEvent*)event
{
  [self mark:event];
}

- (void)mouseUp:(NSEvent*)event
{
  [self mark:event];
}

@end

@interface ProbeFactory_vHostTest : NSObject <AUCocoaUIBase>
@end

@implementation ProbeFactory_vHostTest

- (unsigned)interfaceVersion
{
  return 0;
}

- (NSView*)uiViewForAudioUnit:(AudioUnit)unit withSize:(NSSize)size
{
  (void)unit;
  (void)size;
  return [[ProbeView_vHostTest alloc] initWithFrame:NSMakeRect(0, 0, kWidth, kHeight)];
}

@end

// Open and close, and the CocoaUI property; every other call is not supported.
extern "C" __attribute__((visibility("default"))) ComponentResult
EditorProbe_Entry(ComponentParameters* params, void*)
{
  switch (params->what)
  {
  case kComponentOpenSelect:
  case kComponentCloseSelect:
    return noErr;
  case kAudioUnitGetPropertySelect:
  {
    const auto property = static_cast<AudioUnitPropertyID>(params->params[1]);
    auto* info = reinterpret_cast<AudioUnitCocoaViewInfo*>(params->params[4]);
    if (property != kAudioUnitProperty_CocoaUI || info == nullptr)
      return kAudioUnitErr_InvalidProperty;
    info->mCocoaAUViewBundleLocation = nullptr;
    info->mCocoaAUViewClass[0] = CFStringCreateWithCString(
        kCFAllocatorDefault, "ProbeFactory_vHostTest", kCFStringEncodingUTF8);
    return noErr;
  }
  default:
    return badComponentSelector;
  }
}

// A component with nothing but a Cocoa editor: its CocoaUI property names a factory whose view is
// blue and marks, in red, every point where the mouse went down, was dragged to or went up.
// The host tests open it to check the editor path with a view whose pixels they can predict.

#include <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <AudioUnit/AudioUnit.h>

#include <cmath>
#include <vector>

namespace
{

constexpr CGFloat kWidth = 60;
constexpr CGFloat kHeight = 80;

class ProbeView : public NSView
{
  NS_DECLARE_CLASS(ProbeView, NSView)

  bool isOpaque() const override { return true; }
  bool acceptsFirstMouse(NSEvent*) override { return true; }
  void drawRect(NSRect) override
  {
    CGContextRef port = NSGraphicsContext::currentContext()->CGContext();
    CGContextSetRGBFillColor(port, 0, 0, 1, 1);
    CGContextFillRect(port, bounds());
    CGContextSetRGBFillColor(port, 1, 0, 0, 1);
    for (const NSPoint& p : mMarks)
      CGContextFillRect(port, CGRectMake(std::floor(p.x) - 1, std::floor(p.y) - 1, 3, 3));
  }
  void mouseDown(NSEvent* event) override { mark(event); }
  void mouseDragged(NSEvent* event) override { mark(event); }
  void mouseUp(NSEvent* event) override { mark(event); }

private:
  void mark(NSEvent* event)
  {
    mMarks.push_back(convertPointFromView(event->locationInWindow(), nullptr));
    setNeedsDisplay(true);
  }
  std::vector<NSPoint> mMarks;
};

class ProbeFactory : public NSObject, public AUCocoaUIBase
{
  NS_DECLARE_CLASS(ProbeFactory, NSObject)

  unsigned interfaceVersion() override { return 0; }
  NSView* uiViewForAudioUnit(AudioUnit, NSSize) override
  {
    return ProbeView::alloc()->initWithFrame(NSMakeRect(0, 0, kWidth, kHeight));
  }
};

} // namespace

NS_IMPLEMENT_CLASS(ProbeView, "ProbeView_vHostTest")
NS_IMPLEMENT_CLASS(ProbeFactory, "ProbeFactory_vHostTest")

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
    const auto id = static_cast<AudioUnitPropertyID>(params->params[1]);
    auto* info = reinterpret_cast<AudioUnitCocoaViewInfo*>(params->params[4]);
    if (id != kAudioUnitProperty_CocoaUI || info == nullptr) return kAudioUnitErr_InvalidProperty;
    info->mCocoaAUViewBundleLocation = nullptr;
    info->mCocoaAUViewClass[0] = CFStringCreateWithCString(
        kCFAllocatorDefault, "ProbeFactory_vHostTest", kCFStringEncodingUTF8);
    return noErr;
  }
  default:
    return badComponentSelector;
  }
}

// A loadable image built as a plug-in bundle is: its classes register while its static
// initializers run, and a host finds them by name only. The factory serves a view of a class of
// its own, so the host draws bundle code through the platform's display pass.

#include <AppKit/NSGraphicsContext.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <Foundation/NSString.h>

namespace
{

class BundleView : public NSView
{
  NS_DECLARE_CLASS(BundleView, NSView)

  bool isOpaque() const override { return true; }
  void drawRect(NSRect) override
  {
    CGContextRef port = NSGraphicsContext::currentContext()->CGContext();
    CGContextSetRGBFillColor(port, 0, 1, 0, 1);
    CGContextFillRect(port, bounds());
  }
};

class BundleFactory : public NSObject, public AUCocoaUIBase
{
  NS_DECLARE_CLASS(BundleFactory, NSObject)

  unsigned interfaceVersion() override { return 0; }
  NSView* uiViewForAudioUnit(AudioUnit, NSSize size) override
  {
    return BundleView::alloc()->initWithFrame(NSMakeRect(0, 0, size.width, size.height));
  }
  NSString* description() const override { return NSString::stringWithUTF8String("Test View"); }
};

} // namespace

NS_IMPLEMENT_CLASS(BundleView, "BundleView_vTest")
NS_IMPLEMENT_CLASS(BundleFactory, "BundleFactory_vTest")

// A loadable image with a registered class, as a plug-in bundle has: the class registers while
// the image's static initializers run and is found by the host by name only.

#include "AppKitTestProtocol.h"

#include <Foundation/NSObject.h>

namespace
{

class BundleGreeter : public NSObject, public AppKitTestProtocol
{
  NS_DECLARE_CLASS(BundleGreeter, NSObject)

  NSObject* init() override
  {
    mGreeting = 42;
    return this;
  }
  int greeting() const override { return mGreeting; }

private:
  int mGreeting = 0;
};

} // namespace

NS_IMPLEMENT_CLASS(BundleGreeter, "BundleGreeter_vTest")

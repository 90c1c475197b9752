#pragma once
// The drawing context of the current drawing pass: a CoreGraphics port and whether the view it
// draws for is flipped. Each thread has its own current context.

#include "CoreGraphics/CGContext.h"
#include "Foundation/NSObject.h"

class NS_EXPORT NSGraphicsContext : public NSObject
{
  NS_DECLARE_CLASS(NSGraphicsContext, NSObject)

  static NSGraphicsContext* currentContext();
  static void setCurrentContext(NSGraphicsContext* context);
  // Autoreleased; the context retains the port. The flag only reports flipping, the port's
  // transform is left as it is.
  static NSGraphicsContext* graphicsContextWithGraphicsPort(void* port, bool flipped);
  // Pushes the current context and its port's graphics state; restore pops both.
  static void saveGraphicsState();
  static void restoreGraphicsState();

  void* graphicsPort() const { return mPort; }
  CGContextRef CGContext() const { return mPort; }
  bool isFlipped() const { return mFlipped; }

protected:
  NSGraphicsContext() = default;
  ~NSGraphicsContext() override;

private:
  CGContextRef mPort = nullptr;
  bool mFlipped = false;
};

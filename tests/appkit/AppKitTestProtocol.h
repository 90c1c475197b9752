#pragma once
// A protocol shared by the test and its bundle. It is declared visible, as the platform's
// protocols are, so that a type check across the image boundary resolves.

#include <Foundation/NSObjCRuntime.h>

class NS_EXPORT AppKitTestProtocol
{
public:
  virtual int greeting() const = 0;

protected:
  virtual ~AppKitTestProtocol() = default;
};

#pragma once
// Handing documents and addresses to the programs that open them. This machine has none: an
// opener that a host or test installs (StandIn::SetURLOpener) decides; by default nothing opens
// a URL.

#include "Foundation/NSObject.h"

#include <functional>

class NSURL;

class NS_EXPORT NSWorkspace : public NSObject
{
  NS_DECLARE_CLASS(NSWorkspace, NSObject)

  static NSWorkspace* sharedWorkspace();
  // Whether the URL was opened; false for nil.
  bool openURL(NSURL* url);

protected:
  NSWorkspace() = default;
};

namespace StandIn
{

using URLOpener = std::function<bool(NSURL*)>;
// Installs the opener and answers the one it replaces; an empty one restores the default.
NS_EXPORT URLOpener SetURLOpener(URLOpener opener);

} // namespace StandIn

#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// The component's description, version and names agree between the bundle's Info.plist (the
// entry of the door the unit was opened through), the registry (AudioComponentGetDescription and
// AudioComponentCopyName, or GetComponentInfo) and the unit's properties (ClassInfo,
// GetUIComponentList, CocoaUI), and the entry the Info.plist names is exported.
void checkIdentity(Check& check, const Session& session);

} // namespace tovrix::host::validate

#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// The component's description, version and names agree between the bundle's Info.plist, the
// Component Manager (GetComponentInfo and the version selector) and the unit's properties
// (ClassInfo, GetUIComponentList, CocoaUI).
void checkIdentity(Check& check, const Session& session);

} // namespace tovrix::host::validate

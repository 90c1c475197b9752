#pragma once

#include "UnitInfo.h"
#include "UnitInstance.h"

// Whether the built bundle offers its Cocoa editor (through the CocoaUI property). The bundle
// gains it with the view layer; until then the editor's checks are skipped, and the demo's
// report of the missing picture is checked instead.
inline bool bundleHasEditor()
{
  const tovrix::host::UnitInstance instance(tovrix::host::defaultBundlePath());
  return !tovrix::host::cocoaViewClass(instance.unit()).empty();
}

#pragma once
// CoreGraphics as far as Linux has nothing for it: geometry, and the facts about displays and
// the cursor the view layer asks. Drawing and images are the real AppKit's (GNUstep).

#include "CoreGraphics/CGBase.h"
#include "CoreGraphics/CGDirectDisplay.h"
#include "CoreGraphics/CGGeometry.h"

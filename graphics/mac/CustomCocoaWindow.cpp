#include "graphics/mac/CustomCocoaWindow.h"

#include "graphics/mac/CocoaClassNames.h"

// A window holds its content view and background colour; destroying one needs both complete.
#include <AppKit/NSColor.h>
#include <AppKit/NSView.h>

NS_IMPLEMENT_CLASS(CustomCocoaWindow, TOVRIX_COCOA_CLASS_NAME("CustomCocoaWindow"))

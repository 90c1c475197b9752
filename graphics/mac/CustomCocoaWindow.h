// The borderless child window that carries the editor above a host's window. Borderless
// windows cannot become key by default; this one can, so the editor's text fields take typing.
#pragma once

#include "graphics/mac/CocoaClassNames.h"

#import <AppKit/AppKit.h>

@interface CustomCocoaWindow : NSWindow
@end

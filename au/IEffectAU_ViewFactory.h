// The Cocoa view factory a host finds through the Cocoa UI property: the bundle answers its URL
// and this class's registered name (TOVRIX_View for TOVRIX), the host loads the bundle, finds
// the class by that name, makes an instance and asks it for the editor view of a unit. The view
// comes from the plug-in's graphics context (IGraphicsMac::OpenWindow) and is handed to the host
// with the reference from its creation.
#pragma once

#include "graphics/mac/CocoaClassNames.h"

#import <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>

class IEffectAU;

@interface IEffectAU_ViewFactory : NSObject <AUCocoaUIBase>
{
  IEffectAU* mPlug; // the plug-in whose editor was served last; not owned
}
@end

#pragma once
// The host's view factory protocol for Cocoa editors. A bundle's Cocoa UI property
// (kAudioUnitProperty_CocoaUI) names a class that conforms to it; the host loads the bundle,
// finds the class by name (NSClassFromString or objc_getClass), checks that it conforms, makes
// an instance with alloc and init and asks it for the view:
//
//   Class cls = NSClassFromString(name);
//   if ([cls conformsToProtocol:@protocol(AUCocoaUIBase)])
//     NSView* view = [[[cls alloc] init] autorelease] uiViewForAudioUnit:unit withSize:size];
//
// Objective-C only: the real AppKit supplies NSView.

#include "AudioUnit/AUComponent.h"

#ifdef __OBJC__
#import <AppKit/AppKit.h>

@protocol AUCocoaUIBase
// The version of the protocol the factory implements; 0 for this one.
- (unsigned)interfaceVersion;
// A new view for the unit, with the reference from its creation handed to the host; nil when
// the unit has no editor. The preferred size is a hint.
- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize;
@end
#endif

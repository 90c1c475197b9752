#pragma once
// The host's view factory protocol for Cocoa editors. A bundle's Cocoa UI property
// (kAudioUnitProperty_CocoaUI) names a class that conforms to it; the host loads the bundle,
// finds the class by name in the class registry (objc_getClass or NSClassFromString), makes an
// instance with alloc and init, checks that it conforms (dynamic_cast to AUCocoaUIBase) and asks
// it for the view:
//
//   Class cls = objc_getClass(className);
//   NSRef<NSObject> object(cls->alloc()->init());
//   if (auto* factory = dynamic_cast<AUCocoaUIBase*>(object.get()))
//     NSRef<NSView> view(factory->uiViewForAudioUnit(unit, NSMakeSize(0, 0)));

#include "AppKit/NSView.h"
#include "AudioUnit/AUComponent.h"

class NS_EXPORT AUCocoaUIBase
{
public:
  // The version of the protocol the factory implements; 0 for this one.
  virtual unsigned interfaceVersion() = 0;
  // A new view for the unit, with the reference from its creation handed to the host; nil when
  // the unit has no editor. The preferred size is a hint.
  virtual NSView* uiViewForAudioUnit(AudioUnit unit, NSSize preferredSize) = 0;

protected:
  virtual ~AUCocoaUIBase();
};

// The Cocoa view factory a host finds through the Cocoa UI property: the bundle answers its URL
// and this class's registered name (TOVRIX_View for TOVRIX), the host loads the bundle, finds
// the class by that name, makes an instance and asks it for the editor view of a unit. The view
// comes from the plug-in's graphics context (IGraphicsMac::OpenWindow) and is handed to the host
// with the reference from its creation.
#pragma once

#include <AudioUnit/AUCocoaUIView.h>
#include <Foundation/NSObject.h>

class IEffectAU;

class IEffectAU_ViewFactory : public NSObject, public AUCocoaUIBase
{
  NS_DECLARE_CLASS(IEffectAU_ViewFactory, NSObject)

  NSObject* init() override;
  unsigned interfaceVersion() override { return 0; }
  // The editor view of the unit's plug-in, or nil when it has no editor; the size is not used,
  // the view always has the editor's size.
  NSView* uiViewForAudioUnit(AudioUnit unit, NSSize preferredSize) override;
  // "TOVRIX View".
  NSString* description() const override;

protected:
  IEffectAU_ViewFactory() = default;

private:
  IEffectAU* mPlug = nullptr; // the plug-in whose editor was served last; not owned
};

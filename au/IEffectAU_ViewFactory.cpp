/*
 * Gives a host the Cocoa editor view of an audio unit: the unit's component storage leads to the
 * plug-in object, and its graphics context opens the view.
 */
#include "au/IEffectAU_ViewFactory.h"

#include "au/IEffectAU.h"
#include "graphics/IGraphics.h"
#include "graphics/mac/CocoaClassNames.h"

#include <CoreServices/CoreServices.h>
#include <Foundation/NSString.h>

NS_IMPLEMENT_CLASS(IEffectAU_ViewFactory, TOVRIX_VIEW_FACTORY_NAME)

NSObject* IEffectAU_ViewFactory::init()
{
  mPlug = nullptr;
  return this;
}

NSView* IEffectAU_ViewFactory::uiViewForAudioUnit(AudioUnit unit, NSSize)
{
  // The adapter stores the plug-in object as the instance's storage when the unit opens.
  mPlug = reinterpret_cast<IEffectAU*>(GetComponentInstanceStorage(unit));
  IGraphics* graphics = mPlug != nullptr ? mPlug->GetGUI() : nullptr;
  if (graphics == nullptr) return nullptr;
  auto* view = static_cast<NSView*>(graphics->OpenWindow(nullptr));
  // The plug-in is told only after OpenWindow has returned; without a graphics context this is
  // never reached.
  mPlug->OnGUIOpen();
  return view;
}

NSString* IEffectAU_ViewFactory::description() const
{
  return NSString::stringWithUTF8String(TOVRIX_PLUG_NAME " View");
}

#include "au/IEffectAU_ViewFactory.h"

#include "au/IEffectAU.h"
#include "graphics/IGraphics.h"

#include <CoreServices/CoreServices.h>

@implementation IEffectAU_ViewFactory

- (id)init
{
  self = [super init];
  if (self != nil) mPlug = nullptr;
  return self;
}

- (unsigned)interfaceVersion
{
  return 0;
}

// The editor view of the unit's plug-in, or nil when it has no editor; the size is not used,
// the view always has the editor's size.
- (NSView*)uiViewForAudioUnit:(AudioUnit)unit withSize:(NSSize)preferredSize
{
  (void)preferredSize;
  // The adapter stores the plug-in object as the instance's storage when the unit opens.
  mPlug = reinterpret_cast<IEffectAU*>(GetComponentInstanceStorage(unit));
  IGraphics* graphics = mPlug != nullptr ? mPlug->GetGUI() : nullptr;
  if (graphics == nullptr) return nil;
  NSView* view = (NSView*)graphics->OpenWindow(nullptr);
  mPlug->OnGUIOpen();
  return view;
}

- (NSString*)description
{
  return [NSString stringWithUTF8String:TVX_PLUG_NAME_TEXT(TOVRIX_PLUG_NAME) " View"];
}

@end

#include "TOVRIXDescription.h"
#include "TOVRIXEditor.h"

#include "graphics/mac/IGraphicsMac.h"

#include <memory>

// The Audio Unit editor runs in the macOS window host. The bitmaps come from the bundle's
// resources, so the bundle identifier is set before the first is loaded.
IEditor* MakeEditor(IEffectBase* plug)
{
  auto graphics = std::make_unique<IGraphicsMac>(plug, kEditorWidth, kEditorHeight, 0);
  graphics->SetBundleID(kTOVRIXDescription.mAU.mBundleIdentifier);
  LayoutEditor(graphics.get(), plug);
  return graphics.release();
}

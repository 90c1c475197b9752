#include "TOVRIXEditor.h"

#include "graphics/x11/IGraphicsX11.h"

#include <memory>

// The LV2 editor runs in the X11 window host. Its pictures sit in the bundle beside the UI
// shared object that holds this code, so the bundle folder is the folder of this function's
// module; it is set before the first picture is loaded.
IEditor* MakeEditor(IEffectBase* plug)
{
  auto graphics = std::make_unique<IGraphicsX11>(plug, kEditorWidth, kEditorHeight, 0);
  graphics->SetBundlePath(
      IGraphicsX11::ModuleFolder(reinterpret_cast<const void*>(&MakeEditor)).c_str());
  // Beyond the panel, where a host makes the window larger: the panel's darkest graphite.
  graphics->SetBackgroundColor(IColor(255, 31, 33, 37));
  LayoutEditor(graphics.get(), plug);
  return graphics.release();
}

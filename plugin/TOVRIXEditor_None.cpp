#include "TOVRIXEditor.h"

// A format without a window host builds no editor; the plug-in runs without one.
IEditor* MakeEditor(IEffectBase*)
{
  return nullptr;
}

#pragma once

class IEffectBase;
class IEditor;
class IGraphics;

// The editor: a fixed panel of film strips, frames stacked top to bottom.
constexpr int kEditorWidth = 140;
constexpr int kEditorHeight = 617;

// Attaches the background and the twelve controls to a window host's graphics context of
// kEditorWidth x kEditorHeight pixels: the layout every format's editor shares.
void LayoutEditor(IGraphics* graphics, IEffectBase* plug);

// The editor in the window host of the format being built (its graphics context), or null where the
// format has no window host. One definition per format: TOVRIXEditor_Mac.cpp (Audio Unit),
// TOVRIXEditor_X11.cpp (the LV2 editor), TOVRIXEditor_None.cpp (the LV2 plug-in itself, whose
// editor lives in the UI shared object).
IEditor* MakeEditor(IEffectBase* plug);

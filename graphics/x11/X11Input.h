#pragma once

// How X11 input reads as the framework's input: the modifiers of a pointer event and the key
// codes of IGraphics::OnKeyDown.

#include "graphics/IGraphicsStructs.h"

namespace X11Input
{
// The button numbers of an X11 pointer: primary, secondary, and the wheel's two directions.
constexpr unsigned int kPrimaryButton = 1;
constexpr unsigned int kSecondaryButton = 3;
constexpr unsigned int kWheelUp = 4;
constexpr unsigned int kWheelDown = 5;

// Modifiers of a primary-button, motion or wheel event from the event's state: L set, the Super
// key (the Command key's place) as R, Shift as S, Control as C, Alt (Mod1) as A.
IMouseMod PrimaryMod(unsigned int state);
// Modifiers of a secondary-button event: R set, L not.
IMouseMod SecondaryMod(unsigned int state);

// The key code of OnKeyDown for a key symbol, or -1 when the editor has none for it.
int KeyCode(unsigned long keysym);
} // namespace X11Input

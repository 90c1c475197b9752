/*
 * Turns the modifier state and key symbols of X11 events into the framework's IMouseMod and key
 * codes, through functions that keep no state between calls.
 */
#include "graphics/x11/X11Input.h"

#include "graphics/IGraphics.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace
{
bool Has(unsigned int state, unsigned int mask)
{
  return (state & mask) != 0;
}
} // namespace

IMouseMod X11Input::PrimaryMod(unsigned int state)
{
  return IMouseMod(true, Has(state, Mod4Mask), Has(state, ShiftMask), Has(state, ControlMask),
                   Has(state, Mod1Mask));
}

IMouseMod X11Input::SecondaryMod(unsigned int state)
{
  return IMouseMod(false, true, Has(state, ShiftMask), Has(state, ControlMask),
                   Has(state, Mod1Mask));
}

int X11Input::KeyCode(unsigned long keysym)
{
  switch (keysym)
  {
  // With Num Lock off the keypad arrows send key symbols of their own, so both kinds share a code.
  case XK_Left:
  case XK_KP_Left:
    return IGraphics::kKeyLeft;
  case XK_Right:
  case XK_KP_Right:
    return IGraphics::kKeyRight;
  case XK_Down:
  case XK_KP_Down:
    return IGraphics::kKeyDown;
  case XK_Up:
  case XK_KP_Up:
    return IGraphics::kKeyUp;
  case XK_space:
    return IGraphics::kKeySpace;
  default:
    break;
  }
  if (keysym >= XK_0 && keysym <= XK_9)
    return IGraphics::kKeyDigit0 + static_cast<int>(keysym - XK_0);
  if (keysym >= XK_A && keysym <= XK_Z)
    return IGraphics::kKeyLetterA + static_cast<int>(keysym - XK_A);
  // Shift and Caps Lock change the symbol but not the key, so both cases give one code: XK_c and
  // XK_C both become kKeyLetterA + 2.
  if (keysym >= XK_a && keysym <= XK_z)
    return IGraphics::kKeyLetterA + static_cast<int>(keysym - XK_a);
  return -1;
}

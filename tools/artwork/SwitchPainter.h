#pragma once
// The one push button of the panel, in its two frames: a rounded cap with a shadow, an indicator
// at the top (an LED, or a little window that draws the band's bell curve) and a caption below.

#include "Layout.h"
#include "Strip.h"

#include <array>
#include <string>

namespace artwork
{

enum class Indicator
{
  Led,  // off in one frame, lit in the other
  Bell, // the curve of a peaking band of the face's width
};

struct SwitchFace
{
  std::string caption;
  bool pressed;    // the cap sits lower and darker
  bool lit;        // the LED glows
  float bellWidth; // spread of the drawn bell, as a share of the window's width
};

struct SwitchDesign
{
  Picture picture;
  float capWidth;
  float capHeight;
  Indicator indicator;
  std::array<SwitchFace, 2> faces; // frame 1 (value 0), frame 2 (value 1)
};

Strip paintSwitch(const SwitchDesign& design);

} // namespace artwork

#pragma once
// The one knob of the panel, drawn frame by frame into a film strip: a soft shadow, a black skirt
// with a lit rim, a machined cap and a white pointer, with marks around it (a dot per step, or a
// printed scale) and, for stepped knobs, a display that reads the step's value.

#include "Layout.h"
#include "Strip.h"

#include <optional>
#include <string>
#include <vector>

namespace artwork
{

// Angles are radians, 0 pointing up, growing clockwise.
struct Mark
{
  float angle;
  bool major;
  std::string label; // printed outside the mark; empty for none
};

enum class MarkStyle
{
  Dots,  // one dot per step; the current step's dot is lit
  Ticks, // a printed scale
};

struct KnobDesign
{
  Picture picture;
  float radius;                    // of the skirt, in pixels
  std::vector<float> angles;       // the pointer's angle in each frame
  std::vector<std::string> values; // the display's text in each frame; empty for no display
  MarkStyle style;
  std::vector<Mark> marks;
  std::optional<float> arcOrigin; // an accent arc runs from here to the pointer
  std::string caption;            // printed below the knob, inside the marks
};

Strip paintKnob(const KnobDesign& design);

} // namespace artwork

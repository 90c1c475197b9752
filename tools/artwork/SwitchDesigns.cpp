#include "SwitchDesigns.h"

namespace artwork
{
namespace
{

// Frame 1 is value 0, Q 5: a narrow bell; frame 2 is value 1, Q 1.4: a wide one.
SwitchDesign width(Picture picture)
{
  return {picture,
          48.0f,
          36.0f,
          Indicator::Bell,
          {{{"NARROW", false, false, 0.09f}, {"WIDE", false, false, 0.26f}}}};
}

} // namespace

std::vector<SwitchDesign> switchDesigns()
{
  return {
      {Picture::Bypass,
       38.0f,
       26.0f,
       Indicator::Led,
       {{{"BYPASS", false, false, 0.0f}, {"BYPASS", true, true, 0.0f}}}},
      width(Picture::Hiq),
      width(Picture::Miq),
      width(Picture::Liq),
  };
}

} // namespace artwork

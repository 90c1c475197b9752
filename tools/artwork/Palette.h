#pragma once
// The colours and type of the panel, in one place so that every picture agrees.

#include "Text.h"

#include "ImagingKit/FontEmulation.h"
#include "ImagingKit/KitPixel.h"

namespace artwork::palette
{

constexpr KitPixel opaque(int r, int g, int b)
{
  return KitPackPixel(255, r, g, b);
}

// The panel: dark graphite, lighter towards the top as if lit from above.
inline constexpr KitPixel kPanelTop = opaque(46, 49, 54);
inline constexpr KitPixel kPanelBottom = opaque(31, 33, 37);
inline constexpr KitPixel kEngraveDark = opaque(12, 13, 15);
inline constexpr KitPixel kEngraveLight = opaque(70, 74, 81);
inline constexpr KitPixel kShadow = opaque(0, 0, 0);

// Lettering.
inline constexpr KitPixel kLabel = opaque(222, 225, 230);
inline constexpr KitPixel kCaption = opaque(150, 156, 165);
inline constexpr KitPixel kScale = opaque(170, 176, 184);
inline constexpr KitPixel kMark = opaque(118, 124, 133);

// The one accent: amber, for values and the lit parts of controls.
inline constexpr KitPixel kAccent = opaque(255, 172, 56);

// Displays.
inline constexpr KitPixel kDisplay = opaque(9, 10, 11);
inline constexpr KitPixel kDisplayEdge = opaque(62, 66, 72);

// Knobs: a black skirt under a machined cap.
inline constexpr KitPixel kSkirt = opaque(20, 21, 24);
inline constexpr KitPixel kSkirtRim = opaque(78, 82, 89);
inline constexpr KitPixel kCapDark = opaque(40, 43, 48);
inline constexpr KitPixel kCapLight = opaque(96, 101, 108);
inline constexpr KitPixel kPointer = opaque(246, 246, 246);

// Buttons.
inline constexpr KitPixel kButtonTop = opaque(66, 70, 77);
inline constexpr KitPixel kButtonBottom = opaque(40, 43, 48);
inline constexpr KitPixel kButtonPressedTop = opaque(38, 41, 46);
inline constexpr KitPixel kButtonPressedBottom = opaque(50, 54, 60);
inline constexpr KitPixel kLedOn = opaque(255, 62, 48);
inline constexpr KitPixel kLedOff = opaque(64, 26, 24);

inline constexpr const char* kFace = "DejaVu Sans";
inline constexpr const char* kCondensedFace = "DejaVu Sans Condensed";

inline constexpr FontSpec kBandFont{kFace, 14, FW_BOLD};
inline constexpr FontSpec kCaptionFont{kCondensedFace, 9, FW_BOLD};
inline constexpr FontSpec kScaleFont{kCondensedFace, 9, FW_BOLD};
inline constexpr FontSpec kReadoutFont{kCondensedFace, 11, FW_BOLD};
inline constexpr FontSpec kButtonFont{kCondensedFace, 8, FW_BOLD};
inline constexpr FontSpec kBrandFont{kFace, 13, FW_BOLD};

} // namespace artwork::palette

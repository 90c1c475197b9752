#pragma once
// The editor as the artwork serves it: the thirteen film strips (file, frame count, frame size)
// and the twelve controls (the parameter each shows, where the editor places it, where its knob
// or cap is centred). Files, frame counts, positions and ranges come from the plug-in's
// parameter table; the painters, the preview and the check all take their geometry from here,
// so a size chosen once holds everywhere.

#include "ParameterTable.h"

#include <array>
#include <string_view>

namespace artwork
{

inline constexpr int kPanelWidth = 140;
inline constexpr int kPanelHeight = 617;

// The panel reads as two columns, mirrored about its middle: bypass, gains and low cut on the
// left; high cut, width switches and frequencies on the right.
inline constexpr float kLeftColumn = 36.0f;
inline constexpr float kRightColumn = 104.0f;

// The three bands repeat every 154 pixels from the high band down.
inline constexpr int kBandPitch = 154;

enum class Picture
{
  FreqL,
  GainL,
  Background,
  GainH,
  FreqM,
  GainM,
  LCut,
  Bypass,
  FreqH,
  HCut,
  Hiq,
  Miq,
  Liq,
};

struct PictureInfo
{
  Picture id;
  std::string_view file;
  int frames;
  int width;
  int frameHeight;
};

// The strip of parameter `parameter`'s control, drawn at width x frameHeight per frame.
constexpr PictureInfo stripOf(Picture id, int parameter, int width, int frameHeight)
{
  const EditorPicture& p = ::kParameters[static_cast<std::size_t>(parameter)].editor.picture;
  return {id, p.fileName(), p.frames, width, frameHeight};
}

// In resource order (ids 101 to 113).
inline constexpr std::array<PictureInfo, 13> kPictures{{
    stripOf(Picture::FreqL, kFreqL, 83, 72),
    stripOf(Picture::GainL, kGainL, 78, 67),
    {Picture::Background, kEditorBackground.fileName(), kEditorBackground.frames, kPanelWidth,
     kPanelHeight},
    stripOf(Picture::GainH, kGainH, 78, 67),
    stripOf(Picture::FreqM, kFreqM, 83, 72),
    stripOf(Picture::GainM, kGainM, 78, 67),
    stripOf(Picture::LCut, kLCut, 58, 76),
    stripOf(Picture::Bypass, kBypass, 59, 32),
    stripOf(Picture::FreqH, kFreqH, 83, 72),
    stripOf(Picture::HCut, kHCut, 83, 76),
    stripOf(Picture::Hiq, kHiq, 54, 50),
    stripOf(Picture::Miq, kMiq, 54, 50),
    stripOf(Picture::Liq, kLiq, 54, 50),
}};

const PictureInfo& pictureInfo(Picture id);

struct Point
{
  float x;
  float y;
};

// A control: its picture, its top-left corner in the panel, its parameter, and the panel point
// its knob or cap is centred on.
struct Control
{
  Picture picture;
  int x;
  int y;
  int parameter;
  Point anchor;
};

// Centres of the band controls in the high band; the mid and low bands sit kBandPitch and twice
// kBandPitch lower.
inline constexpr float kGainCentreY = 115.0f;
inline constexpr float kFreqCentreY = 178.0f;
// The two cut knobs and the bypass button, mirrored top and bottom.
inline constexpr float kTopCentreY = 28.0f;
inline constexpr float kBottomCentreY = 566.0f;
// The panel prints a cut knob's caption this far below its centre, under its display.
inline constexpr float kCutCaptionDrop = 40.0f;
// Engraved lines part the top, the three bands and the bottom; the first lies just above the
// high band's gain knob.
inline constexpr float kFirstDividerY = 77.0f;

// The control of parameter `parameter`, placed where the editor places it.
constexpr Control controlFor(Picture picture, int parameter, Point anchor)
{
  const EditorPlace& place = ::kParameters[static_cast<std::size_t>(parameter)].editor;
  return {picture, place.x, place.y, parameter, anchor};
}

// In the order the editor attaches them, after the background.
inline constexpr std::array<Control, 12> kControls{{
    controlFor(Picture::Bypass, kBypass, {kLeftColumn, kTopCentreY}),
    controlFor(Picture::FreqL, kFreqL, {kRightColumn, kFreqCentreY + 2 * kBandPitch}),
    controlFor(Picture::GainL, kGainL, {kLeftColumn, kGainCentreY + 2 * kBandPitch}),
    controlFor(Picture::FreqM, kFreqM, {kRightColumn, kFreqCentreY + kBandPitch}),
    controlFor(Picture::GainM, kGainM, {kLeftColumn, kGainCentreY + kBandPitch}),
    controlFor(Picture::FreqH, kFreqH, {kRightColumn, kFreqCentreY}),
    controlFor(Picture::GainH, kGainH, {kLeftColumn, kGainCentreY}),
    controlFor(Picture::LCut, kLCut, {kLeftColumn, kBottomCentreY}),
    controlFor(Picture::HCut, kHCut, {kRightColumn, kTopCentreY}),
    controlFor(Picture::Hiq, kHiq, {kRightColumn, kGainCentreY}),
    controlFor(Picture::Miq, kMiq, {kRightColumn, kGainCentreY + kBandPitch}),
    controlFor(Picture::Liq, kLiq, {kRightColumn, kGainCentreY + 2 * kBandPitch}),
}};

consteval bool attachedAsTheEditorAttaches()
{
  for (std::size_t i = 0; i < kControls.size(); ++i)
    if (kControls[i].parameter != kEditorAttachOrder[i]) return false;
  return true;
}
static_assert(attachedAsTheEditorAttaches());

const Control& controlOf(Picture id);

// The anchor of a control in its own frame's coordinates.
Point localAnchor(const Control& control);

} // namespace artwork

#pragma once
// The editor as the artwork serves it: the thirteen film strips (file, frame count, frame size),
// the twelve parameters the controls show, and where the editor places each control. The
// painters, the preview and the check all take their geometry from here, so a size chosen once
// holds everywhere.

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

// In resource order (ids 101 to 113).
inline constexpr std::array<PictureInfo, 13> kPictures{{
    {Picture::FreqL, "FreqL.png", 12, 83, 72},
    {Picture::GainL, "GainL.png", 12, 78, 67},
    {Picture::Background, "bg.png", 1, kPanelWidth, kPanelHeight},
    {Picture::GainH, "GainH.png", 12, 78, 67},
    {Picture::FreqM, "FreqM.png", 12, 83, 72},
    {Picture::GainM, "GainM.png", 12, 78, 67},
    {Picture::LCut, "LCut.png", 6, 58, 76},
    {Picture::Bypass, "by.png", 2, 59, 32},
    {Picture::FreqH, "FreqH.png", 12, 83, 72},
    {Picture::HCut, "HCut.png", 6, 83, 76},
    {Picture::Hiq, "hiq.png", 2, 54, 50},
    {Picture::Miq, "miq.png", 2, 54, 50},
    {Picture::Liq, "liq.png", 2, 54, 50},
}};

const PictureInfo& pictureInfo(Picture id);

struct Parameter
{
  std::string_view name;
  double min;
  double max;
  double defaultValue;
};

// In index order.
inline constexpr std::array<Parameter, 12> kParameters{{
    {"GainL", -16.0, 16.0, 0.0},
    {"FreqL", 0.0, 11.0, 0.0},
    {"GainM", -16.0, 16.0, 0.0},
    {"FreqM", 0.0, 11.0, 0.0},
    {"GainH", -16.0, 16.0, 0.0},
    {"FreqH", 0.0, 11.0, 0.0},
    {"LCut", 0.0, 5.0, 5.0},
    {"HCut", 0.0, 5.0, 0.0},
    {"Bypass", 0.0, 1.0, 0.0},
    {"Hiq", 0.0, 1.0, 1.0},
    {"Miq", 0.0, 1.0, 1.0},
    {"Liq", 0.0, 1.0, 1.0},
}};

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

// In the order the editor attaches them, after the background.
inline constexpr std::array<Control, 12> kControls{{
    {Picture::Bypass, -2, 14, 8, {kLeftColumn, kTopCentreY}},
    {Picture::FreqL, 57, 454, 1, {kRightColumn, kFreqCentreY + 2 * kBandPitch}},
    {Picture::GainL, -1, 387, 0, {kLeftColumn, kGainCentreY + 2 * kBandPitch}},
    {Picture::FreqM, 57, 300, 3, {kRightColumn, kFreqCentreY + kBandPitch}},
    {Picture::GainM, -1, 233, 2, {kLeftColumn, kGainCentreY + kBandPitch}},
    {Picture::FreqH, 57, 146, 5, {kRightColumn, kFreqCentreY}},
    {Picture::GainH, -1, 79, 4, {kLeftColumn, kGainCentreY}},
    {Picture::LCut, -1, 524, 6, {kLeftColumn, kBottomCentreY}},
    {Picture::HCut, 57, -6, 7, {kRightColumn, kTopCentreY}},
    {Picture::Hiq, 77, 90, 9, {kRightColumn, kGainCentreY}},
    {Picture::Miq, 77, 244, 10, {kRightColumn, kGainCentreY + kBandPitch}},
    {Picture::Liq, 77, 398, 11, {kRightColumn, kGainCentreY + 2 * kBandPitch}},
}};

const Control& controlOf(Picture id);

// The anchor of a control in its own frame's coordinates.
Point localAnchor(const Control& control);

} // namespace artwork

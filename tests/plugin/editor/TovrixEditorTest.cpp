// The equalizer's editor as a host opens it from the built TOVRIX.component, on the real AppKit
// (GNUstep on X): the view factory found by name, the view in a window at scale 1 and 2, every
// control read back from the window's pixels as the frame of its film strip it shows, and the
// controls worked with window events and real X input while the host watches the parameters.

#include "Editor.h"
#include "EqualizerParams.h"
#include "tests/plugin/editor/FilmStrips.h"
#include "tests/support/EditorHost.h"
#include "tests/support/ParameterEvents.h"
#include "tests/support/XInput.h"

#include <ImagingKit/KitMemBitmap.h>
#include <ImagingKit/KitPNG.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using tovrix::host::EditorWindow;
using tovrix::host::MouseEvent;

namespace
{

constexpr int kWidth = 140;
constexpr int kHeight = 617;

// The editor's controls in the order they are attached, with the frame each shows for the
// parameters' defaults.
struct ControlRow
{
  const char* file;
  int frames;
  int x, y;
  int param;
  int defaultFrame;
};

constexpr ControlRow kControls[] = {
    {"by.png", 2, -2, 14, kBypass, 1},     {"FreqL.png", 12, 57, 454, kFreqL, 1},
    {"GainL.png", 12, -1, 387, kGainL, 7}, {"FreqM.png", 12, 57, 300, kFreqM, 1},
    {"GainM.png", 12, -1, 233, kGainM, 7}, {"FreqH.png", 12, 57, 146, kFreqH, 1},
    {"GainH.png", 12, -1, 79, kGainH, 7},  {"LCut.png", 6, -1, 524, kLCut, 6},
    {"HCut.png", 6, 57, -6, kHCut, 1},     {"hiq.png", 2, 77, 90, kHiq, 2},
    {"miq.png", 2, 77, 244, kMiq, 2},      {"liq.png", 2, 77, 398, kLiq, 2},
};

const ControlRow& Row(int param)
{
  for (const ControlRow& row : kControls)
    if (row.param == param) return row;
  return kControls[0];
}

class TovrixEditorTest : public ::testing::Test
{
protected:
  TovrixEditorTest()
  {
    for (const ControlRow& row : kControls)
      mStrips.emplace_back(TOVRIX_BUNDLE_PATH, row.file, row.frames);
  }

  // Opens the editor into a window at the scale and lets it draw.
  void Open(int scale = 1)
  {
    mScale = scale;
    mWindow = std::make_unique<EditorWindow>(mHost.Unit(), scale);
  }
  void Run(double seconds) { mWindow->settle(seconds); }

  // The frames the window's pixels show for the parameter's control.
  std::vector<int> Shown(int param, const KitBitmap& pixels) const
  {
    const ControlRow& row = Row(param);
    return mStrips[static_cast<size_t>(&row - kControls)].FramesShown(pixels, mScale, row.x, row.y,
                                                                      kWidth, kHeight);
  }
  std::vector<int> Shown(int param) const { return Shown(param, *mWindow->pixels()); }

  // Mouse events at editor points.
  void Send(MouseEvent type, int x, int y, int clicks = 1) const
  {
    mWindow->mouse(type, x, y, 0, clicks);
  }
  // The centre of the parameter's control.
  std::pair<int, int> Centre(int param) const
  {
    const ControlRow& row = Row(param);
    const FilmStrip& strip = mStrips[static_cast<size_t>(&row - kControls)];
    return {row.x + strip.Width() / 2, row.y + strip.FrameHeight() / 2};
  }
  void Click(int param, int clicks = 1) const
  {
    const auto [x, y] = Centre(param);
    Send(MouseEvent::down, x, y, clicks);
    Send(MouseEvent::up, x, y, clicks);
  }

  EditorHost mHost{TOVRIX_BUNDLE_PATH, "Tvx1", "Plsg"};
  std::vector<FilmStrip> mStrips;
  int mScale = 1;
  std::unique_ptr<EditorWindow> mWindow; // closed before the unit
};

TEST_F(TovrixEditorTest, TheHostFindsTheEditorOfTheBundle)
{
  CocoaViewInfo info;
  ASSERT_EQ(mHost.GetViewInfo(&info), noErr);
  EXPECT_EQ(info.className, "TOVRIX_View");
  EXPECT_EQ(info.bundlePath, TOVRIX_BUNDLE_PATH);
  Open();
  EXPECT_EQ(mWindow->viewClassName(), "IGraphicsCocoa_vTOVRIX_au");
  const auto pixels = mWindow->pixels();
  EXPECT_EQ(pixels->getWidth(), kWidth);
  EXPECT_EQ(pixels->getHeight(), kHeight);
}

class TovrixEditorAtScale : public TovrixEditorTest, public ::testing::WithParamInterface<int>
{
};

// Also writes the two pictures of a fresh editor, build/editor/TOVRIX-editor-1x.png and -2x.png.
TEST_P(TovrixEditorAtScale, AFreshEditorShowsEveryControlAtTheFrameOfItsDefault)
{
  const int scale = GetParam();
  Open(scale);
  for (const FilmStrip& strip : mStrips)
    ASSERT_TRUE(strip.Loaded());
  const auto pixels = mWindow->pixels();
  ASSERT_EQ(pixels->getWidth(), kWidth * scale);
  ASSERT_EQ(pixels->getHeight(), kHeight * scale);
  for (const ControlRow& row : kControls)
    EXPECT_EQ(Shown(row.param, *pixels), std::vector<int>{row.defaultFrame}) << row.file;

  std::filesystem::create_directories(EDITOR_PICTURE_DIR);
  const std::string picture =
      std::string(EDITOR_PICTURE_DIR) + "/TOVRIX-editor-" + std::to_string(scale) + "x.png";
  EXPECT_TRUE(KitWritePNG(picture.c_str(), pixels.get()));
}

INSTANTIATE_TEST_SUITE_P(Scales, TovrixEditorAtScale, ::testing::Values(1, 2));

TEST_F(TovrixEditorTest, AHostChangeOfFreqMShowsFrameEightOnTheNextTick)
{
  Open();
  mHost.SetParam(kFreqM, 7);
  EXPECT_EQ(Shown(kFreqM), std::vector<int>{1});
  Run(0.1);
  EXPECT_EQ(Shown(kFreqM), std::vector<int>{8});
}

TEST_F(TovrixEditorTest, DraggingAFrequencyKnobPastItsLastStepStopsThereInOneGesture)
{
  ParameterEvents events(mHost.Unit(), kFreqL);
  Open();
  const auto [x, y] = Centre(kFreqL);
  Send(MouseEvent::down, x, y);
  // Four frame heights turn the knob through its range; go twice as far, in steps.
  for (int step = 1; step <= 16; ++step)
  {
    Send(MouseEvent::dragged, x, y - step * 36);
    Run(0.01);
  }
  Send(MouseEvent::up, x, y - 16 * 36);
  Run(0.1);

  EXPECT_FLOAT_EQ(mHost.Param(kFreqL), 11.0f);
  EXPECT_EQ(Shown(kFreqL), std::vector<int>{12});
  EXPECT_TRUE(events.AreOneGesture(3));
  EXPECT_FLOAT_EQ(events.LastValue(), 11.0f);
}

TEST_F(TovrixEditorTest, AClickOnEachSwitchTogglesItsParameter)
{
  Open();
  for (int param : {kBypass, kHiq, kMiq, kLiq})
  {
    const float before = mHost.Param(static_cast<AudioUnitParameterID>(param));
    Click(param);
    Run(0.1);
    const float after = mHost.Param(static_cast<AudioUnitParameterID>(param));
    EXPECT_FLOAT_EQ(after, 1.0f - before) << Row(param).file;
    EXPECT_EQ(Shown(param), std::vector<int>{static_cast<int>(after) + 1}) << Row(param).file;
  }
}

TEST_F(TovrixEditorTest, ADoubleClickReturnsAKnobToItsDefault)
{
  Open();
  mHost.SetParam(kGainM, 9.0f);
  Run(0.1);
  EXPECT_NE(Shown(kGainM), std::vector<int>{7});
  Click(kGainM);
  Click(kGainM, 2);
  Run(0.1);
  EXPECT_FLOAT_EQ(mHost.Param(kGainM), 0.0f);
  EXPECT_EQ(Shown(kGainM), std::vector<int>{7});
}

TEST_F(TovrixEditorTest, TheWheelMovesAKnobByAHundredthOfItsRange)
{
  Open();
  const auto [x, y] = Centre(kGainL);
  const auto [px, py] = mWindow->xPoint(x, y);
  const std::string window = std::to_string(mWindow->xWindow());
  // X buttons 4 and 5 are the wheel turned up and down, a unit a notch.
  ASSERT_TRUE(Xdotool(
      {"mousemove", "--window", window, std::to_string(px), std::to_string(py), "click", "4"}));
  Run(0.2);
  EXPECT_NEAR(mHost.Param(kGainL), 0.32f, 1e-4);
  ASSERT_TRUE(Xdotool({"click", "--repeat", "3", "--delay", "20", "5"}));
  Run(0.2);
  EXPECT_NEAR(mHost.Param(kGainL), -0.64f, 1e-4);
}

TEST_F(TovrixEditorTest, ControlsPartlyOutsideThePanelDrawTheirInsideAndWork)
{
  Open(2);
  // The bypass switch starts two pixels left of the panel, the high cut knob six above it.
  EXPECT_EQ(Shown(kBypass), std::vector<int>{1});
  EXPECT_EQ(Shown(kHCut), std::vector<int>{1});
  mHost.SetParam(kHCut, 5);
  mHost.SetParam(kBypass, 1);
  Run(0.1);
  EXPECT_EQ(Shown(kHCut), std::vector<int>{6});
  EXPECT_EQ(Shown(kBypass), std::vector<int>{2});
}

} // namespace

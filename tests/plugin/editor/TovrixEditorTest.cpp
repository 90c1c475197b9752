// The equalizer's editor as a host opens it from the built TOVRIX.component: the view factory
// found by name, the view in a window at scale 1 and 2, every control read back from the
// window's pixels as the frame of its film strip it shows, and the controls worked with window
// events while the host watches the parameters.

#include "EqualizerParams.h"
#include "tests/plugin/editor/FilmStrips.h"
#include "tests/support/EditorHost.h"
#include "tests/support/ParameterEvents.h"

#include <AppKit/NSApplication.h>
#include <AudioToolbox/AudioToolbox.h>
#include <ImagingKit/KitPNG.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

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

class TovrixEditorTest : public WindowFixture, public ::testing::Test
{
protected:
  TovrixEditorTest()
  {
    for (const ControlRow& row : kControls)
      mStrips.emplace_back(TOVRIX_BUNDLE_PATH, row.file, row.frames);
  }

  // Opens the editor into a window on screen 1 (scale 1) or 2 (scale 2) and lets it draw.
  void Open(int screen = 1)
  {
    mEditor = mHost.OpenEditor();
    ASSERT_TRUE(mEditor);
    mWindow = makeWindow(kWidth, kHeight, screen);
    mWindow->contentView()->addSubview(mEditor.get());
    mWindow->makeKeyAndOrderFront(nullptr);
    RunMainLoop(0.1);
  }

  // The frames the window's pixels show for the parameter's control.
  std::vector<int> Shown(int param, const WindowPixels& pixels) const
  {
    const int scale = static_cast<int>(mWindow->backingScaleFactor());
    const ControlRow& row = Row(param);
    return mStrips[static_cast<size_t>(&row - kControls)].FramesShown(pixels, scale, row.x, row.y,
                                                                      kWidth, kHeight);
  }
  std::vector<int> Shown(int param) const { return Shown(param, WindowPixels(mWindow.get())); }

  // Mouse events at editor points: the window location whose event reaches (x, y).
  static NSPoint At(int x, int y) { return NSMakePoint(x + 2.5, kHeight - y - 2.5); }
  void Send(NSEventType type, int x, int y, NSInteger clicks = 1)
  {
    mWindow->sendEvent(mouse(type, mWindow.get(), At(x, y).x, At(x, y).y, 0, clicks));
  }
  // The centre of the parameter's control.
  NSPoint Centre(int param)
  {
    const ControlRow& row = Row(param);
    const FilmStrip& strip = mStrips[static_cast<size_t>(&row - kControls)];
    return NSMakePoint(row.x + strip.Width() / 2, row.y + strip.FrameHeight() / 2);
  }
  void Click(int param, NSInteger clicks = 1)
  {
    const NSPoint c = Centre(param);
    Send(NSLeftMouseDown, static_cast<int>(c.x), static_cast<int>(c.y), clicks);
    Send(NSLeftMouseUp, static_cast<int>(c.x), static_cast<int>(c.y), clicks);
  }

  EditorHost mHost{TOVRIX_BUNDLE_PATH, "Tvx1", "Plsg"};
  std::vector<FilmStrip> mStrips;
  NSRef<NSView> mEditor;
  NSRef<NSWindow> mWindow;
};

TEST_F(TovrixEditorTest, TheHostFindsTheEditorOfTheBundle)
{
  CocoaViewInfo info;
  ASSERT_EQ(mHost.GetViewInfo(&info), noErr);
  EXPECT_EQ(info.className, "TOVRIX_View");
  EXPECT_EQ(info.bundlePath, TOVRIX_BUNDLE_PATH);
  NSRef<NSObject> factory = mHost.MakeFactory();
  ASSERT_TRUE(factory);
  EXPECT_STREQ(factory->description()->UTF8String(), "TOVRIX View");
  Open();
  EXPECT_STREQ(mEditor->getClass()->name(), "IGraphicsCocoa_vTOVRIX_au");
  EXPECT_TRUE(NSEqualRects(mEditor->frame(), NSMakeRect(0, 0, kWidth, kHeight)));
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
  const WindowPixels pixels(mWindow.get());
  ASSERT_EQ(pixels.width(), static_cast<size_t>(kWidth * scale));
  ASSERT_EQ(pixels.height(), static_cast<size_t>(kHeight * scale));
  for (const ControlRow& row : kControls)
    EXPECT_EQ(Shown(row.param, pixels), std::vector<int>{row.defaultFrame}) << row.file;

  std::filesystem::create_directories(EDITOR_PICTURE_DIR);
  const std::string picture =
      std::string(EDITOR_PICTURE_DIR) + "/TOVRIX-editor-" + std::to_string(scale) + "x.png";
  EXPECT_TRUE(KitWritePNG(picture.c_str(), ToKitBitmap(pixels).get()));
}

INSTANTIATE_TEST_SUITE_P(Scales, TovrixEditorAtScale, ::testing::Values(1, 2));

TEST_F(TovrixEditorTest, AHostChangeOfFreqMShowsFrameEightOnTheNextTick)
{
  Open();
  mHost.SetParam(kFreqM, 7);
  mWindow->displayIfNeeded();
  EXPECT_EQ(Shown(kFreqM), std::vector<int>{1});
  RunMainLoop(0.04);
  EXPECT_EQ(Shown(kFreqM), std::vector<int>{8});
}

TEST_F(TovrixEditorTest, DraggingAFrequencyKnobPastItsLastStepStopsThereInOneGesture)
{
  ParameterEvents events(mHost.Unit(), kFreqL);
  Open();
  const NSPoint c = Centre(kFreqL);
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  Send(NSLeftMouseDown, x, y);
  // Four frame heights turn the knob through its range; go twice as far, in steps.
  for (int step = 1; step <= 16; ++step)
  {
    Send(NSLeftMouseDragged, x, y - step * 36);
    RunMainLoop(0.04);
  }
  Send(NSLeftMouseUp, x, y - 16 * 36);
  RunMainLoop(0.04);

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
    RunMainLoop(0.04);
    const float after = mHost.Param(static_cast<AudioUnitParameterID>(param));
    EXPECT_FLOAT_EQ(after, 1.0f - before) << Row(param).file;
    EXPECT_EQ(Shown(param), std::vector<int>{static_cast<int>(after) + 1}) << Row(param).file;
  }
}

TEST_F(TovrixEditorTest, ADoubleClickReturnsAKnobToItsDefault)
{
  Open();
  mHost.SetParam(kGainM, 9.0f);
  RunMainLoop(0.04);
  EXPECT_NE(Shown(kGainM), std::vector<int>{7});
  Click(kGainM);
  Click(kGainM, 2);
  RunMainLoop(0.04);
  EXPECT_FLOAT_EQ(mHost.Param(kGainM), 0.0f);
  EXPECT_EQ(Shown(kGainM), std::vector<int>{7});
}

TEST_F(TovrixEditorTest, TheWheelMovesAKnobByAHundredthOfItsRange)
{
  Open();
  const NSPoint c = Centre(kGainL);
  mWindow->sendEvent(StandIn::ScrollWheelEvent(At(static_cast<int>(c.x), static_cast<int>(c.y)), 0,
                                               mWindow->windowNumber(), 1.0));
  EXPECT_NEAR(mHost.Param(kGainL), 0.32f, 1e-4);
  mWindow->sendEvent(StandIn::ScrollWheelEvent(At(static_cast<int>(c.x), static_cast<int>(c.y)), 0,
                                               mWindow->windowNumber(), -3.0));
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
  RunMainLoop(0.04);
  EXPECT_EQ(Shown(kHCut), std::vector<int>{6});
  EXPECT_EQ(Shown(kBypass), std::vector<int>{2});
}

} // namespace

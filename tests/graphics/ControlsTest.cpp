// The standard controls: what each draws into the back buffer and how it reacts.
#include "tests/support/GraphicsTestSupport.h"

#include "graphics/IBitmapControl.h"
#include "graphics/IBitmapMonoText.h"
#include "graphics/IBitmapTextControl.h"
#include "graphics/IFaderControl.h"
#include "graphics/IFileSelectorControl.h"
#include "graphics/IInvisibleSwitchControl.h"
#include "graphics/IKnobControl.h"
#include "graphics/IPanelControl.h"
#include "graphics/IRadioButtonsControl.h"
#include "graphics/ISwitchControl.h"
#include "graphics/ITextControl.h"
#include "graphics/IURLControl.h"

#include <numbers>

namespace
{
// Fixture on a 200 by 200 editor. A test builds its images with Strip, hands controls to Add, and
// usually calls Open. It then calls the mouse handlers directly, without going through hit
// testing, runs Tick to repaint, and reads back parameters or pixels.
class ControlsTest : public GuiTest
{
protected:
  // The bitmap text tests write this size out again as IRECT(0, 0, 200, 200), so the two must
  // change together.
  ControlsTest() : GuiTest(200, 200) {}

  // A film strip the test owns (the controls share, never own, their pixels).
  IBitmap Strip(int w, int frameHeight, int n, bool horizontal = false)
  {
    // The bitmap is stored before a handle to it is made, because IBitmap gets only a raw pointer.
    // When the vector grows it moves the unique_ptrs, not the bitmaps, so handles returned earlier
    // stay valid.
    mStrips.emplace_back(MakeStrip(w, frameHeight, n, horizontal));
    KitMemBitmap* strip = mStrips.back().get();
    return IBitmap(strip, strip->getWidth(), strip->getHeight(), n, horizontal);
  }

  // Returns the concrete type, so a test can create, attach and keep a control in one expression
  // and still call members that IControl may lack.
  template <typename Control> Control* Add(Control* control)
  {
    mGfx->AttachControl(control);
    return control;
  }

  // Attaches the editor and paints everything once over white.
  void Open()
  {
    // The order matters: white has to be in the back buffer before the first Tick paints. Clearing
    // afterwards would wipe out what the controls had just drawn.
    Attach();
    mGfx->Clear(COLOR_WHITE);
    Tick();
  }

  // White stands for "nothing drawn", so this works only over a white background, and a control
  // that draws white counts as unpainted.
  bool Painted(int x, int y) { return !(mGfx->GetPoint(x, y) == COLOR_WHITE); }

  // kShift and kControl below also set the first flag, so they are this same click with one
  // modifier added.
  IMouseMod kClick{true};
  IMouseMod kSecondary{false, true};
  IMouseMod kShift{true, false, true};
  IMouseMod kControl{true, false, false, true};
  // Bitmaps that tests build by hand, such as the gradient and the mask layers, are put here too,
  // so their pixels last until the fixture is destroyed.
  std::vector<std::unique_ptr<KitMemBitmap>> mStrips;
};

// One value is sent to four controls: a 12-frame knob, a two-frame bitmap, and a single-frame
// version of each, which has to stay on frame 1 whatever the value.
TEST_F(ControlsTest, FilmStripControlsShowTheFrameOfTheirValue)
{
  IBitmap knobStrip = Strip(20, 10, 12);
  IBitmap single = Strip(20, 10, 1);
  IBitmap twoFrames = Strip(20, 10, 2);
  auto* knob = Add(new IKnobMultiControl(mPlug.get(), 0, 0, kPlain, &knobStrip));
  auto* oneFrameKnob = Add(new IKnobMultiControl(mPlug.get(), 30, 0, -1, &single));
  auto* bitmap = Add(new IBitmapControl(mPlug.get(), 60, 0, -1, &twoFrames));
  auto* oneFrameBitmap = Add(new IBitmapControl(mPlug.get(), 90, 0, -1, &single));
  // The control is as large as one frame, not as the whole strip of twelve frames with 10 rows
  // each.
  EXPECT_EQ(*knob->GetRECT(), IRECT(0, 0, 20, 10));
  Open();

  struct Case
  {
    double value;
    int knobFrame, bitmapFrame;
  };
  // The expected frame is 1 + floor(0.5 + value * (n - 1)). With 12 frames, 0.045 gives 0.495 and
  // stays on frame 1, while 0.0455 gives 0.5005 and moves to frame 2. With two frames the change
  // comes exactly at 0.5, so 0.49 still shows frame 1.
  const Case cases[] = {{0.0, 1, 1}, {0.045, 1, 1}, {0.0455, 2, 1},
                        {0.5, 7, 2}, {0.49, 6, 1},  {1.0, 12, 2}};
  for (const Case& c : cases)
  {
    for (IControl* control :
         {static_cast<IControl*>(knob), static_cast<IControl*>(oneFrameKnob),
          static_cast<IControl*>(bitmap), static_cast<IControl*>(oneFrameBitmap)})
      control->SetValueFromUserInput(c.value);
    Tick();
    // The controls are 20 pixels wide and start 30 pixels apart, so x 10, 40, 70 and 100 each fall
    // in the middle of a different one.
    EXPECT_EQ(FrameAt(mGfx, 10, 5), c.knobFrame) << c.value;
    EXPECT_EQ(FrameAt(mGfx, 40, 5), 1) << c.value;
    EXPECT_EQ(FrameAt(mGfx, 70, 5), c.bitmapFrame) << c.value;
    EXPECT_EQ(FrameAt(mGfx, 100, 5), 1) << c.value;
  }
}

// A click adds 1 / (frames - 1) and goes back to 0 after 1.0: six frames step by 0.2. One frame
// would leave no step to divide by, and such a switch behaves like one with two frames, going to
// 1.0 and back.
TEST_F(ControlsTest, SwitchStepsThroughItsFramesAndWraps)
{
  struct Case
  {
    int frames;
    std::vector<double> values; // after each click, starting from 0
  };
  const Case cases[] = {
      {2, {1.0, 0.0, 1.0}}, {6, {0.2, 0.4, 0.6, 0.8, 1.0, 0.0, 0.2}}, {1, {1.0, 0.0}}};
  for (const Case& c : cases)
  {
    IBitmap strip = Strip(10, 10, c.frames);
    // Each new switch starts from 0, although the case before it left the parameter elsewhere. The
    // two-frame case ends with the parameter at 1.0, yet the first click of the six-frame switch
    // gives 0.2 and not a wrap to 0.
    auto* toggle = Add(new ISwitchControl(mPlug.get(), 0, 0, kPlain, &strip));
    for (double expected : c.values)
    {
      toggle->OnMouseDown(0, 0, &kClick);
      // Compared with a tolerance because 0.2 has no exact binary form and the steps add up.
      EXPECT_NEAR(toggle->GetValue(), expected, 1e-12) << c.frames << " frames";
      EXPECT_NEAR(Param(kPlain)->GetValue(), expected, 1e-12);
    }
  }

  // A double click is one more click.
  IBitmap strip = Strip(10, 10, 2);
  auto* toggle = Add(new ISwitchControl(mPlug.get(), 0, 0, kBypass, &strip));
  toggle->OnMouseDblClick(0, 0, &kClick);
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 1.0);
  toggle->OnMouseDblClick(0, 0, &kClick);
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 0.0);
}

// A wheel notch is worth 0.01, or 0.001 with shift or control held, and the result is kept within
// 0..1.
TEST_F(ControlsTest, KnobWheelAndHorizontalDrag)
{
  IBitmap strip = Strip(50, 20, 12);
  auto* knob = Add(new IKnobMultiControl(mPlug.get(), 0, 0, kPlain, &strip));
  knob->SetValueFromUserInput(0.995);
  // 0.995 + 0.01 would be 1.005, so the value stops at 1.0. The next step starts from that limit
  // and not from the overshoot: 1.0 - 0.03 = 0.97.
  knob->OnMouseWheel(0, 0, &kClick, 1);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
  knob->OnMouseWheel(0, 0, &kClick, -3);
  EXPECT_NEAR(knob->GetValue(), 0.97, 1e-12);
  knob->OnMouseWheel(0, 0, &kShift, 2);
  EXPECT_NEAR(knob->GetValue(), 0.972, 1e-12);
  knob->OnMouseWheel(0, 0, &kControl, -1);
  EXPECT_NEAR(knob->GetValue(), 0.971, 1e-12);
  EXPECT_NEAR(Param(kPlain)->GetValue(), 0.971, 1e-12);

  // A horizontal knob follows horizontal movement only: 50 pixels wide, gearing 4.
  auto* horizontal =
      Add(new IKnobMultiControl(mPlug.get(), 0, 0, kFreq, &strip, kDirectionHorizontal));
  horizontal->OnMouseDrag(0, 0, 0, -150, &kClick);
  EXPECT_DOUBLE_EQ(horizontal->GetValue(), 0.0);
  // 100 pixels / (50 wide * gearing 4) = 0.5.
  horizontal->OnMouseDrag(0, 0, 100, 0, &kClick);
  EXPECT_DOUBLE_EQ(horizontal->GetValue(), 0.5);
  // Shift makes the gearing ten times larger: -10 / (50 * 40) = -0.005.
  horizontal->OnMouseDrag(0, 0, -10, 0, &kShift);
  EXPECT_DOUBLE_EQ(horizontal->GetValue(), 0.495);
  // Stepped parameter, unrounded control value: 0.495 of 0..11 is 5.445, rounded to 5.
  EXPECT_DOUBLE_EQ(Param(kFreq)->GetValue(), 5.0);
}

TEST_F(ControlsTest, SwitchVariants)
{
  IBitmap two = Strip(30, 10, 2);
  IBitmap three = Strip(30, 10, 3);

  // The pop-up switch opens the parameter's menu.
  auto* popUp = Add(new ISwitchPopUpControl(mPlug.get(), 0, 0, kMode, &three));
  // The last argument turns on the prompts that the secondary click further down relies on.
  auto* frames = Add(new ISwitchFramesControl(mPlug.get(), 0, 20, kPlain, &three, true));
  auto* contact = Add(new IContactControl(mPlug.get(), 0, 40, kBypass, &two));
  Attach();
  // Set before the click, because the menu is opened and answered inside OnMouseDown. The choice
  // counts from 0, so 2 is "High".
  mGfx->mMenuChoice = 2;
  popUp->OnMouseDown(1, 1, &kClick);
  // The asterisk marks the current entry: the parameter still has its default 1 when the menu
  // opens.
  EXPECT_EQ(mGfx->mMenuItems, (std::vector<std::string>{"Low", "Mid*", "High"}));
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 2.0);
  // The control holds the normalized value: 2 in the range 0..2 is 1.0.
  EXPECT_DOUBLE_EQ(popUp->GetValue(), 1.0);

  // The frames switch: three parts side by side, 10 pixels each.
  frames->OnMouseDown(25, 25, &kClick);
  EXPECT_DOUBLE_EQ(frames->GetValue(), 1.0);
  // x 10 is the first pixel of the middle part. The parts cover 0..9, 10..19 and 20..29, and part
  // k of three gives k / 2, here 0.5.
  frames->OnMouseDown(10, 25, &kClick);
  EXPECT_DOUBLE_EQ(frames->GetValue(), 0.5);
  frames->OnMouseDown(0, 25, &kClick);
  EXPECT_DOUBLE_EQ(Param(kPlain)->GetValue(), 0.0);
  // Its prompts are enabled: a secondary click opens a text entry.
  frames->OnMouseDown(0, 25, &kSecondary);
  // Exactly one entry also shows that the three primary clicks before it opened none.
  EXPECT_EQ(mGfx->mTextEntries.size(), 1u);

  // The contact is momentary.
  contact->OnMouseDown(0, 40, &kClick);
  // The value is on only between press and release, so a lost OnMouseUp would leave the parameter
  // at 1.
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 1.0);
  contact->OnMouseUp(0, 40, &kClick);
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 0.0);
}

// The overlay has two areas: the small rectangle it is given, which takes the mouse while it is
// off, and the area of its bitmap at (50, 50), which is drawn and takes the mouse while it is on.
TEST_F(ControlsTest, OverlayShowsAndTakesTheMouseInItsRectangleOnlyWhenOn)
{
  IBitmap two = Strip(20, 20, 2);
  auto* overlay =
      Add(new IBitmapOverlayControl(mPlug.get(), 50, 50, kBypass, &two, IRECT(0, 0, 10, 10)));
  Open();
  // (60, 60) is the middle of the 20 by 20 bitmap area, still white because the value is 0.
  EXPECT_FALSE(Painted(60, 60));
  EXPECT_TRUE(overlay->IsHit(5, 5));
  EXPECT_FALSE(overlay->IsHit(60, 60));

  overlay->OnMouseDown(5, 5, &kClick);
  Tick();
  EXPECT_EQ(FrameAt(mGfx, 60, 60), 2);
  // Once on, the small rectangle no longer responds, so the click that turns the overlay off has
  // to land on the bitmap.
  EXPECT_FALSE(overlay->IsHit(5, 5));
  EXPECT_TRUE(overlay->IsHit(60, 60));
}

// The click handler alone changes the parameter. The pixel in the middle of the rectangle has to
// remain white after a full paint.
TEST_F(ControlsTest, InvisibleSwitchTogglesAndDrawsNothing)
{
  auto* invisible = Add(new IInvisibleSwitchControl(mPlug.get(), IRECT(0, 0, 50, 50), kBypass));
  Open();
  EXPECT_FALSE(Painted(25, 25));
  invisible->OnMouseDown(1, 1, &kClick);
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 1.0);
  invisible->OnMouseDown(1, 1, &kClick);
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 0.0);
}

// The buttons share out the free length evenly. Three of 10 pixels in a length of 50 leave 20, so
// two gaps of 10, and the buttons start at 0, 20 and 40.
TEST_F(ControlsTest, RadioButtonsSpreadAlongTheirDirection)
{
  IBitmap button = Strip(10, 10, 2);
  auto* radio = Add(new IRadioButtonsControl(mPlug.get(), IRECT(0, 0, 10, 50), kMode, 3, &button));
  auto* reversed = Add(new IRadioButtonsControl(mPlug.get(), IRECT(100, 0, 150, 10), kPlain, 3,
                                                &button, kDirectionHorizontal, true));
  Open();
  // Mode's default 1 of 0..2 selects the middle button, at y 20.
  EXPECT_EQ(FrameAt(mGfx, 5, 5), 1);
  EXPECT_EQ(FrameAt(mGfx, 5, 25), 2);
  EXPECT_EQ(FrameAt(mGfx, 5, 45), 1);
  // y 15 lies in the gap 10..19, which the control leaves unpainted.
  EXPECT_FALSE(Painted(5, 15));

  radio->OnMouseDown(5, 45, &kClick);
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 2.0);
  radio->OnMouseDown(5, 15, &kClick); // between buttons: nothing
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 2.0);
  radio->OnMouseDown(5, 5, &kSecondary); // prompts are off by default
  // y 5 is on button 0, so the value would have dropped to 0 if the secondary click had selected
  // it.
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 2.0);

  // Reversed, button 0 sits at the right end.
  Tick();
  EXPECT_EQ(FrameAt(mGfx, 145, 5), 2);
  // x 101 is on the leftmost button, which is number 2 in reversed order, so the value becomes 2 /
  // 2 = 1.0.
  reversed->OnMouseDown(101, 5, &kClick);
  EXPECT_DOUBLE_EQ(Param(kPlain)->GetValue(), 1.0);
  Tick();
  EXPECT_EQ(FrameAt(mGfx, 105, 5), 2);
  // The button that was selected before has to be repainted as well, back to frame 1.
  EXPECT_EQ(FrameAt(mGfx, 145, 5), 1);
}

// A 10 pixel handle on a length of 100 travels 90 pixels. On the vertical fader its top is at 110
// - 90 * value, so it rests at the bottom for 0 and reaches y 20 for 1.
TEST_F(ControlsTest, FaderHandleFollowsValueAndMouse)
{
  IBitmap handle = Strip(10, 10, 1);
  auto* fader = Add(new IFaderControl(mPlug.get(), 20, 20, 100, kPlain, &handle));
  auto* handleOnly =
      Add(new IFaderControl(mPlug.get(), 50, 20, 100, kGain, &handle, kDirectionHorizontal, true));
  // The rectangle takes its width from the handle and its length from the argument. The horizontal
  // fader below swaps the two.
  EXPECT_EQ(*fader->GetRECT(), IRECT(20, 20, 30, 120));
  EXPECT_EQ(*handleOnly->GetRECT(), IRECT(50, 20, 150, 30));
  Open();
  EXPECT_EQ(fader->GetHandleRECT(0.0), IRECT(20, 110, 30, 120));
  EXPECT_EQ(fader->GetHandleRECT(1.0), IRECT(20, 20, 30, 30));
  EXPECT_EQ(FrameAt(mGfx, 25, 115), 1);
  EXPECT_FALSE(Painted(25, 105));

  // The handle's centre goes to the mouse: y 65 is half-way along the 90 pixels of travel.
  fader->OnMouseDown(25, 70, &kClick);
  // The mouse at y 70 puts the handle's top at 65, and (110 - 65) / 90 = 0.5.
  EXPECT_DOUBLE_EQ(fader->GetValue(), 0.5);
  // The drag follows the mouse position: y 0 is above the end of travel, so the value stops at
  // 1.0.
  fader->OnMouseDrag(25, 0, 0, -70, &kClick);
  EXPECT_DOUBLE_EQ(Param(kPlain)->GetValue(), 1.0);
  // Ten notches down at 0.01 each: 1.0 - 0.1 = 0.9.
  fader->OnMouseWheel(25, 25, &kClick, -10);
  EXPECT_NEAR(fader->GetValue(), 0.9, 1e-12);
  Tick();
  EXPECT_EQ(FrameAt(mGfx, 25, 33), 1); // handle top at 120 - 10 - 81 = 29

  // Gain's default is the middle: the handle spans x 95..104, and only it takes the mouse.
  EXPECT_TRUE(handleOnly->IsHit(100, 25));
  EXPECT_FALSE(handleOnly->IsHit(60, 25));
  // Without the last constructor argument the whole length takes the mouse: y 115 is far from the
  // handle, which is now at 29..38.
  EXPECT_TRUE(fader->IsHit(25, 115));
}

// Both knobs map 0..1 linearly onto an angle range in radians. The line knob runs from -pi/2 to
// pi/2, the rotater from -1 to 1.
TEST_F(ControlsTest, KnobsThatRotate)
{
  auto* line = Add(new IKnobLineControl(mPlug.get(), IRECT(0, 0, 40, 40), kPlain, &COLOR_BLACK,
                                        -std::numbers::pi / 2, std::numbers::pi / 2));
  // An odd size gives the bitmap a true centre pixel, (10, 10), which a rotation leaves in place.
  auto* gradientBitmap = new KitMemBitmap(21, 21);
  // Each pixel's red and green hold its own x and y, so a colour read back tells which source
  // pixel landed there.
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x)
      KitPutPixel(gradientBitmap, x, y, IColor(255, x, y, 9).ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  mStrips.emplace_back(gradientBitmap);
  IBitmap gradient(gradientBitmap, 21, 21);
  auto* rotater = Add(new IKnobRotaterControl(mPlug.get(), 100, 100, kGain, &gradient, -1.0, 1.0));
  EXPECT_EQ(*rotater->GetRECT(), IRECT(100, 100, 121, 121));
  Open();

  // Gain's default (0.5) turns the rotater by 0: the bitmap as it is, about the centre.
  EXPECT_EQ(mGfx->GetPoint(100, 100), IColor(255, 0, 0, 9));
  EXPECT_EQ(mGfx->GetPoint(120, 120), IColor(255, 20, 20, 9));
  EXPECT_EQ(mGfx->GetPoint(110, 101), IColor(255, 10, 1, 9));
  rotater->SetValueFromUserInput(1.0); // a turn of 1 radian
  Tick();
  // This point is 9 pixels above the centre, far enough for a turn of 1 radian to bring a
  // different source pixel there.
  EXPECT_NE(mGfx->GetPoint(110, 101), IColor(255, 10, 1, 9));
  EXPECT_EQ(mGfx->GetPoint(110, 110), IColor(255, 10, 10, 9)); // the centre stays

  // Value 0: the line points left from the centre (angle -pi/2); the outer radius is 20.
  EXPECT_TRUE(Painted(5, 20));
  EXPECT_FALSE(Painted(20, 5));
  // -pi/2 + 0.5 * pi = 0, which is straight up.
  line->SetValueFromUserInput(0.5);
  // The old line has to be cleared by hand, or it would still be at (5, 20) when the last check
  // looks there.
  mGfx->Clear(COLOR_WHITE);
  Tick();
  EXPECT_TRUE(Painted(20, 5));
  EXPECT_FALSE(Painted(5, 20));
}

TEST_F(ControlsTest, RotatingMaskKnobTurnsItsMaskInDegrees)
{
  auto* base = new KitMemBitmap(10, 10);
  KitFillRect(base, 0, 0, 10, 10, COLOR_RED.ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  // Only the left half of the mask is filled. The rest, and the whole of the top layer, stay as
  // created and let nothing show.
  auto* mask = new KitMemBitmap(10, 10);
  KitFillRect(mask, 0, 0, 5, 10, COLOR_BLACK.ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  auto* top = new KitMemBitmap(10, 10);
  for (KitMemBitmap* b : {base, mask, top})
    mStrips.emplace_back(b);
  IBitmap baseBitmap(base, 10, 10), maskBitmap(mask, 10, 10), topBitmap(top, 10, 10);
  // This control takes its angles in degrees, unlike the rotater and line knobs.
  auto* knob = Add(new IKnobRotatingMaskControl(mPlug.get(), 50, 50, kPlain, &baseBitmap,
                                                &maskBitmap, &topBitmap, 0.0, 180.0));
  Open();
  EXPECT_EQ(mGfx->GetPoint(51, 55), COLOR_RED);
  EXPECT_EQ(mGfx->GetPoint(58, 55), COLOR_WHITE);
  knob->SetValueFromUserInput(1.0);
  // The side hidden by the mask is not painted at all, so without this the red from the first
  // paint would still show at x 51.
  mGfx->Clear(COLOR_WHITE);
  Tick();
  EXPECT_EQ(mGfx->GetPoint(51, 55), COLOR_WHITE);
  EXPECT_EQ(mGfx->GetPoint(58, 55), COLOR_RED);
}

TEST_F(ControlsTest, PanelFillsItsRectangle)
{
  // Alpha comes first, so this is opaque blue, and the pixels read back equal it exactly.
  const IColor translucent(255, 0, 0, 255);
  Add(new IPanelControl(mPlug.get(), IRECT(10, 10, 20, 20), &translucent));
  Open();
  EXPECT_EQ(mGfx->GetPoint(10, 10), translucent);
  EXPECT_EQ(mGfx->GetPoint(19, 19), translucent);
  // The right and bottom edges are exclusive: 19 is the last painted row and column.
  EXPECT_FALSE(Painted(20, 20));
}

TEST_F(ControlsTest, TextAndCaption)
{
  const IText style(12, COLOR_BLACK, "DejaVu Sans", IText::kStyleNormal, IText::kAlignNear);
  auto* text = Add(new ITextControl(mPlug.get(), IRECT(0, 0, 100, 20), &style, "Hello"));
  auto* caption = Add(new ICaptionControl(mPlug.get(), IRECT(0, 50, 100, 70), kGain, &style));
  auto* bare =
      Add(new ICaptionControl(mPlug.get(), IRECT(0, 100, 100, 120), kBypass, &style, false));
  Open();
  EXPECT_GT(mGfx->CountNot(COLOR_WHITE, IRECT(0, 0, 100, 20)), 0);
  EXPECT_STREQ(caption->GetTextForPlug(), "0.00 dB");
  EXPECT_STREQ(bare->GetTextForPlug(), "off");
  EXPECT_GT(mGfx->CountNot(COLOR_WHITE, IRECT(0, 50, 100, 70)), 0);

  text->SetTextFromPlug("Hello");
  // Setting the same text again must not cause a repaint. The check depends on Open having painted
  // the control, which left it not dirty.
  EXPECT_FALSE(text->IsDirty());
  text->SetTextFromPlug("");
  EXPECT_TRUE(text->IsDirty());
  // Empty text draws nothing, so the old letters would remain unless the test cleared them.
  mGfx->Clear(COLOR_WHITE);
  Tick();
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, IRECT(0, 0, 100, 20)), 0);

  // Clicks of every kind open the parameter's prompt over the caption.
  caption->OnMouseDown(1, 51, &kClick);
  caption->OnMouseDown(1, 51, &kSecondary);
  caption->OnMouseDblClick(1, 51, &kClick);
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(mGfx->mTextEntries.size(), 3u);
  EXPECT_EQ(mGfx->mTextEntries[0].rect, IRECT(0, 50, 100, 70));
  // The prompt starts with the bare number, while the caption itself shows "0.00 dB".
  EXPECT_EQ(mGfx->mTextEntries[0].initial, "0.00");
}

// The first address is tried, and the second only if the first does not open. An empty first
// address is skipped without being tried.
TEST_F(ControlsTest, URLControlFallsBack)
{
  auto* url = Add(new IURLControl(mPlug.get(), IRECT(0, 0, 10, 10), "http://a", "http://b"));
  auto* noAddress = Add(new IURLControl(mPlug.get(), IRECT(0, 0, 10, 10), "", "http://c"));
  Attach();
  url->OnMouseDown(0, 0, &kClick);
  EXPECT_EQ(mGfx->mURLsTried, (std::vector<std::string>{"http://a", "http://b"}));
  mGfx->mURLsTried.clear();
  // From here on the first address opens, so the backup must not appear in the list.
  mGfx->mURLsThatOpen = {"http://a"};
  url->OnMouseDown(0, 0, &kClick);
  EXPECT_EQ(mGfx->mURLsTried, (std::vector<std::string>{"http://a"}));
  mGfx->mURLsTried.clear();
  noAddress->OnMouseDown(0, 0, &kClick);
  EXPECT_EQ(mGfx->mURLsTried, (std::vector<std::string>{"http://c"}));
}

// The dialog runs inside OnMouseDown, so the painting during it can only be observed from the
// callback that the test graphics calls while the dialog is open.
TEST_F(ControlsTest, FileSelectorShowsItsBitmapWhileTheDialogIsOpen)
{
  IBitmap bitmap = Strip(20, 20, 1);
  auto* selector = Add(new IFileSelectorControl(mPlug.get(), IRECT(0, 0, 20, 20), kBypass, &bitmap,
                                                kFileOpen, "", "fxp fxb"));
  Open();
  EXPECT_FALSE(Painted(10, 10));

  bool shownDuringDialog = false;
  mGfx->mWhileFilePromptOpen = [&]
  {
    // The control has to be dirty already at this moment, or the Tick would not paint its bitmap.
    Tick();
    shownDuringDialog = FrameAt(mGfx, 10, 10) == 1;
    // Wiped so that the check after the dialog sees only what is painted from then on.
    mGfx->Clear(COLOR_WHITE);
  };
  mGfx->mFileToChoose = "/tmp/a.fxp";
  selector->OnMouseDown(0, 0, &kClick);
  EXPECT_TRUE(shownDuringDialog);
  EXPECT_EQ(mGfx->mFilePrompts, std::vector<std::string>{"fxp fxb"});
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 1.0);
  StrBuf file;
  selector->GetLastSelectedFileForPlug(&file);
  EXPECT_STREQ(file.Get(), "/tmp/a.fxp");

  // After the dialog: drawn without the bitmap, then dirty once more, then clean.
  Tick();
  EXPECT_FALSE(Painted(10, 10));
  // IsDirty changes state here: the first call reports the one extra repaint and uses it up, so
  // the second call answers false.
  EXPECT_TRUE(selector->IsDirty());
  EXPECT_FALSE(selector->IsDirty());

  // Removed so that the second dialog neither paints nor clears. The lambda also refers to a local
  // of this test.
  mGfx->mWhileFilePromptOpen = nullptr;
  selector->OnMouseDown(0, 0, &kClick);
  // Each use of the dialog flips the parameter: 1.0 after the first, 0.0 after the second.
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 0.0);
  selector->SetLastSelectedFileFromPlug("/x");
  selector->GetLastSelectedFileForPlug(&file);
  EXPECT_STREQ(file.Get(), "/x");
}

// A bitmap font of 4 by 5 glyphs for the characters 32..126: glyph k is frame k.
class BitmapTextTest : public ControlsTest
{
protected:
  // 95 frames cover the codes 32..126. Frames count from 1, so a character's frame is its code
  // minus 31: 'A' is 65 and gives 34. Strip can be used here because the base class, with its list
  // of bitmaps, is already constructed.
  BitmapTextTest() : mFont(Strip(4, 5, 95)) {}

  // The frames drawn along row y from x, one glyph every `advance` pixels, until blank.
  std::vector<int> Glyphs(int x, int y, int advance)
  {
    std::vector<int> glyphs;
    // FrameAt gives 0 where no frame is drawn, which ends the run. A space is drawn as frame 1 and
    // so does not end it.
    for (; x < mGfx->Width() && FrameAt(mGfx, x, y); x += advance)
      glyphs.push_back(FrameAt(mGfx, x, y));
    return glyphs;
  }

  void Draw(const char* str, IRECT rect, int align, bool vCenter, bool multiline, int spacing = 0)
  {
    mGfx->Clear(COLOR_WHITE);
    // This draws outside a Tick, so the clipping area has to be set by hand.
    mGfx->SetDrawArea(IRECT(0, 0, 200, 200));
    IText text;
    text.mAlign = align;
    // The rectangle is the helper's own copy, so anything the call writes to it does not reach the
    // test.
    DrawBitmapedText(mGfx, &mFont, &rect, &text, nullptr, str, vCenter, multiline, 4, 5, spacing);
  }

  IBitmap mFont;
};

TEST_F(BitmapTextTest, CharactersSelectTheirFramesAndAlign)
{
  Attach();
  Draw("A", IRECT(0, 0, 40, 5), IText::kAlignNear, false, false);
  EXPECT_EQ(Glyphs(0, 0, 4), std::vector<int>{34});

  Draw("", IRECT(0, 0, 40, 5), IText::kAlignNear, false, false);
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, IRECT(0, 0, 200, 200)), 0);

  // "AB " is 12 pixels wide: far alignment ends at 40, centring starts at (40 - 12) / 2.
  Draw("AB ", IRECT(0, 0, 40, 5), IText::kAlignFar, false, false);
  // 40 - 12 = 28 is the first column. The trailing space counts in the width and is drawn.
  EXPECT_EQ(Glyphs(28, 0, 4), (std::vector<int>{34, 35, 1}));
  Draw("AB ", IRECT(0, 0, 40, 5), IText::kAlignCenter, false, false);
  EXPECT_EQ(Glyphs(14, 0, 4), (std::vector<int>{34, 35, 1}));

  // Vertical centring: (20 - 5) / 2 rows down.
  Draw("A", IRECT(0, 0, 40, 20), IText::kAlignNear, true, false);
  // 7.5 is cut to 7, so row 6 above it stays blank.
  EXPECT_EQ(FrameAt(mGfx, 0, 7), 34);
  EXPECT_FALSE(FrameAt(mGfx, 0, 6));

  // Spacing between glyphs.
  Draw("AB", IRECT(0, 0, 40, 5), IText::kAlignNear, false, false, 2);
  EXPECT_EQ(Glyphs(0, 0, 6), (std::vector<int>{34, 35}));
  // Column 4 is the first of the two blank columns between the glyphs, which makes the advance 4 +
  // 2 = 6.
  EXPECT_FALSE(FrameAt(mGfx, 4, 0));
}

TEST_F(BitmapTextTest, LinesOfTheRectangleWidth)
{
  Attach();
  // Ten pixels hold two glyphs: one line is cut, multi-line wraps into three lines.
  Draw("ABCDE", IRECT(0, 0, 10, 5), IText::kAlignNear, false, false);
  EXPECT_EQ(Glyphs(0, 0, 4), (std::vector<int>{34, 35}));
  EXPECT_FALSE(FrameAt(mGfx, 0, 5));

  Draw("ABCDE", IRECT(0, 0, 10, 5), IText::kAlignNear, false, true);
  EXPECT_EQ(Glyphs(0, 0, 4), (std::vector<int>{34, 35}));
  EXPECT_EQ(Glyphs(0, 5, 4), (std::vector<int>{36, 37}));
  // The third line starts at y 10 although the rectangle ends at 5: its width decides the
  // wrapping, but its height does not limit the lines.
  EXPECT_EQ(Glyphs(0, 10, 4), std::vector<int>{38});

  // Too narrow for one glyph: nothing.
  Draw("AB", IRECT(0, 0, 3, 5), IText::kAlignNear, false, true);
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, IRECT(0, 0, 200, 200)), 0);
}

TEST_F(BitmapTextTest, ControlDrawsItsTextAndRedrawsOnChange)
{
  auto* text = Add(new IBitmapTextControl(mPlug.get(), IRECT(0, 0, 40, 5), &mFont, "Hi", 4, 5));
  // Set before Open, because the first paint already uses the alignment.
  text->GetText()->mAlign = IText::kAlignNear;
  Open();
  EXPECT_EQ(Glyphs(0, 0, 4), (std::vector<int>{'H' - 31, 'i' - 31}));
  text->SetTextFromPlug("Hi");
  EXPECT_FALSE(text->IsDirty());
  text->SetTextFromPlug("Ho");
  EXPECT_TRUE(text->IsDirty());
  // No clear is needed: the new glyph covers the whole 4 by 5 cell of the old one.
  Tick();
  EXPECT_EQ(Glyphs(0, 0, 4), (std::vector<int>{'H' - 31, 'o' - 31}));
}
} // namespace

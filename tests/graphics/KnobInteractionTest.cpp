// A knob turned as a user turns it: press, drag its whole travel with and without the fine
// modifier, release; the parameter, the host's gesture notices, the frame in the back buffer
// and the dirty and redraw bookkeeping over the following drawing passes.
#include "tests/support/GraphicsTestSupport.h"

#include "graphics/IKnobControl.h"

#include <algorithm>

namespace
{
constexpr int kBackgroundId = 2001;
constexpr int kKnobId = 2002;
// The knob: 12 frames 40 by 50 at (20, 40), bound to the stepped parameter kFreq (0..11).
const IRECT kKnobRect(20, 40, 60, 90);
constexpr int kKnobX = 40, kKnobY = 65;

class KnobInteractionTest : public GuiTest
{
protected:
  KnobInteractionTest() : GuiTest(100, 200)
  {
    mGfx->mResources[kBackgroundId] = []
    {
      auto* background = new KitMemBitmap(100, 200);
      KitFillRect(background, 0, 0, 100, 200, COLOR_GRAY.ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
      return background;
    };
    mGfx->mResources[kKnobId] = [] { return MakeStrip(40, 50, 12); };
    mGfx->AttachBackground(kBackgroundId, "bg.png");
    IBitmap strip = mGfx->LoadIBitmap(kKnobId, "knob.png", 12);
    mKnob = new IKnobMultiControl(mPlug.get(), kKnobRect.L, kKnobRect.T, kFreq, &strip,
                                  kDirectionVertical, 4.0);
    mGfx->AttachControl(mKnob);
    Attach();
  }

  // Drags from the last point by dy in steps of 25 pixels (negative: upward). A step is an
  // eighth of the knob's travel, a binary fraction, so the sums below are exact.
  void DragBy(int dy, const IMouseMod& mod)
  {
    IMouseMod m = mod;
    const int step = dy < 0 ? -25 : 25;
    for (int moved = 0; moved != dy; moved += step)
    {
      mY += step;
      mGfx->OnMouseDrag(kKnobX, mY, &m);
    }
  }
  void Press(const IMouseMod& mod)
  {
    IMouseMod m = mod;
    mY = kKnobY;
    mGfx->OnMouseDown(kKnobX, mY, &m);
  }
  void Release(const IMouseMod& mod)
  {
    IMouseMod m = mod;
    mGfx->OnMouseUp(kKnobX, mY, &m);
  }

  int ShownFrame() { return FrameAt(mGfx, kKnobX, kKnobY); }
  double Freq() { return Param(kFreq)->GetValue(); }
  // The host log's entries since the last call.
  std::vector<std::string> HostNotices()
  {
    std::vector<std::string> notices;
    notices.swap(mPlug->mHostLog);
    return notices;
  }

  IKnobMultiControl* mKnob;
  int mY = kKnobY;
  IMouseMod kPlain{true};
  IMouseMod kFine{true, false, true};
};

TEST_F(KnobInteractionTest, DragOverTheWholeTravelWithAndWithoutTheFineModifier)
{
  // The first pass paints everything: the knob at its default, frame 1, over the background.
  EXPECT_EQ(Tick(), IRECT(0, 0, 100, 200));
  EXPECT_EQ(ShownFrame(), 1);
  EXPECT_EQ(mGfx->GetPoint(5, 5), COLOR_GRAY);
  EXPECT_TRUE(Tick().Empty());
  const int screenCopies = mGfx->mDrawScreenCalls;

  // Half the travel: 100 pixels up, four knob heights (200) being the whole range.
  Press(kPlain);
  DragBy(-100, kPlain);
  EXPECT_DOUBLE_EQ(mKnob->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(Freq(), 6.0); // 5.5 rounds half up; the knob keeps its unrounded value
  EXPECT_EQ(Tick(), kKnobRect);
  EXPECT_EQ(ShownFrame(), 7);

  // The rest of the travel, and beyond: the value stops at 1.
  DragBy(-100, kPlain);
  EXPECT_DOUBLE_EQ(mKnob->GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(Freq(), 11.0);
  DragBy(-50, kPlain);
  EXPECT_DOUBLE_EQ(mKnob->GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(Freq(), 11.0);
  Release(kPlain);

  // One gesture: begin, one change per drag event, end.
  std::vector<std::string> notices = HostNotices();
  ASSERT_EQ(notices.size(), 1u + 10u + 1u);
  EXPECT_EQ(notices.front(), "begin 1");
  EXPECT_EQ(notices[1], "change 1 0.125");
  EXPECT_EQ(notices[8], "change 1 1");
  EXPECT_EQ(notices[10], "change 1 1");
  EXPECT_EQ(notices.back(), "end 1");
  EXPECT_TRUE(std::all_of(notices.begin() + 1, notices.end() - 1,
                          [](const std::string& n) { return n.starts_with("change 1 "); }));

  // The user's change is drawn in one pass of the knob's rectangle; the control is clean
  // after it, and the background around the knob was not touched.
  IRECT dirty;
  EXPECT_TRUE(mGfx->IsDirty(&dirty));
  EXPECT_EQ(dirty, kKnobRect);
  EXPECT_EQ(Tick(), kKnobRect);
  EXPECT_EQ(mGfx->mLastScreenRect, kKnobRect);
  EXPECT_EQ(mGfx->mDrawScreenCalls, screenCopies + 2);
  EXPECT_EQ(ShownFrame(), 12);
  EXPECT_EQ(FrameAt(mGfx, kKnobRect.L, kKnobRect.T), 12);
  EXPECT_EQ(FrameAt(mGfx, kKnobRect.R - 1, kKnobRect.B - 1), 12);
  EXPECT_EQ(mGfx->GetPoint(kKnobRect.L - 1, kKnobY), COLOR_GRAY);
  EXPECT_EQ(mGfx->GetPoint(kKnobX, kKnobRect.B), COLOR_GRAY);
  EXPECT_FALSE(mKnob->IsDirty());
  EXPECT_TRUE(Tick().Empty());
  EXPECT_EQ(mGfx->mDrawScreenCalls, screenCopies + 2);

  // A double click returns the knob to its first value, the parameter's default. The view
  // sends it with the second press, and the release ends a gesture that did not begin.
  IMouseMod mod = kPlain;
  EXPECT_FALSE(mGfx->OnMouseDblClick(kKnobX, kKnobY, &mod));
  mGfx->OnMouseUp(kKnobX, kKnobY, &mod);
  EXPECT_DOUBLE_EQ(mKnob->GetValue(), 0.0);
  EXPECT_DOUBLE_EQ(Freq(), 0.0);
  EXPECT_EQ(HostNotices(), (std::vector<std::string>{"change 1 0", "end 1"}));
  Tick();
  EXPECT_EQ(ShownFrame(), 1);

  // With Shift the same 200 pixels cover a tenth of the range; 2000 pixels cover all of it.
  Press(kFine);
  DragBy(-200, kFine);
  EXPECT_NEAR(mKnob->GetValue(), 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(Freq(), 1.0);
  Tick();
  EXPECT_EQ(ShownFrame(), 2);
  DragBy(-1800, kFine);
  EXPECT_NEAR(mKnob->GetValue(), 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(Freq(), 11.0);
  DragBy(-100, kFine);
  EXPECT_DOUBLE_EQ(mKnob->GetValue(), 1.0);
  Release(kFine);
  notices = HostNotices();
  EXPECT_EQ(notices.front(), "begin 1");
  EXPECT_EQ(notices.back(), "end 1");
  EXPECT_EQ(notices.size(), 1u + 84u + 1u);
  Tick();
  EXPECT_EQ(ShownFrame(), 12);

  // Control held as the fine modifier too: downward by 200 pixels takes a tenth off.
  IMouseMod control(true, false, false, true);
  Press(control);
  DragBy(200, control);
  Release(control);
  EXPECT_NEAR(mKnob->GetValue(), 0.9, 1e-9);
  EXPECT_DOUBLE_EQ(Freq(), 10.0);
  Tick();
  EXPECT_EQ(ShownFrame(), 11);
}

TEST_F(KnobInteractionTest, HostChangeRedrawsOverTwoPasses)
{
  Tick();
  const int screenCopies = mGfx->mDrawScreenCalls;

  // The host sets a plain value; the knob takes its normalized form and does not send it back.
  mGfx->SetParameterFromPlug(kFreq, 3.0, false);
  EXPECT_DOUBLE_EQ(mKnob->GetValue(), 3.0 / 11.0);
  EXPECT_TRUE(mPlug->mHostLog.empty());

  EXPECT_EQ(Tick(), kKnobRect);
  EXPECT_EQ(ShownFrame(), 4);
  // Changed from outside the GUI thread's pass: dirty once more.
  EXPECT_TRUE(mKnob->IsDirty());
  EXPECT_EQ(Tick(), kKnobRect);
  EXPECT_EQ(ShownFrame(), 4);
  EXPECT_FALSE(mKnob->IsDirty());
  EXPECT_TRUE(Tick().Empty());
  EXPECT_EQ(mGfx->mDrawScreenCalls, screenCopies + 2);

  // The same value again changes nothing.
  mGfx->SetParameterFromPlug(kFreq, 3.0, false);
  EXPECT_TRUE(Tick().Empty());
}
} // namespace

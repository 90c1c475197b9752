// Input dispatch: hit search, capture, drag deltas, double clicks, wheel, hover, keys and the
// gesture notices to the host.
#include "tests/support/GraphicsTestSupport.h"

namespace
{
using Calls = std::vector<std::string>;

// A background over the whole editor (no parameter), a control bound to kGain and, on top,
// one bound to kFreq that overlaps it.
class InputDispatchTest : public GuiTest
{
protected:
  InputDispatchTest()
  {
    mBackground = Probe(IRECT(0, 0, 100, 80), -1);
    mGain = Probe(IRECT(10, 10, 40, 40), kGain);
    mFreq = Probe(IRECT(30, 30, 60, 60), kFreq);
    Attach();
  }

  ProbeControl* Probe(IRECT rect, int paramIdx)
  {
    auto* probe = new ProbeControl(mPlug.get(), rect, paramIdx);
    mGfx->AttachControl(probe);
    return probe;
  }

  ProbeControl *mBackground, *mGain, *mFreq;
  IMouseMod mMod{true};
};

TEST_F(InputDispatchTest, HitSearchTakesTheTopmostVisibleEnabledControl)
{
  EXPECT_EQ(mGfx->GetMouseControlIdx(35, 35), 2); // overlap: the later control
  EXPECT_EQ(mGfx->GetMouseControlIdx(15, 15), 1);
  EXPECT_EQ(mGfx->GetMouseControlIdx(90, 70), 0);
  EXPECT_EQ(mGfx->GetMouseControlIdx(100, 80), -1);

  mFreq->GrayOut(true);
  EXPECT_EQ(mGfx->GetMouseControlIdx(35, 35), 1);
  EXPECT_EQ(mGfx->GetMouseControlIdx(35, 35, true), 1);
  mFreq->SetMOWhenGrayed(true);
  EXPECT_EQ(mGfx->GetMouseControlIdx(35, 35), 1);
  EXPECT_EQ(mGfx->GetMouseControlIdx(35, 35, true), 2);

  mGain->Hide(true);
  EXPECT_EQ(mGfx->GetMouseControlIdx(15, 15), 0);

  // A press on what is left falls through to the background, which is captured.
  mGfx->OnMouseDown(15, 15, &mMod);
  EXPECT_EQ(mGfx->GetMouseCapture(), 0);
  EXPECT_EQ(mBackground->mCalls, Calls{"down 15 15"});
  EXPECT_TRUE(mGain->mCalls.empty());
  // The background is bound to nothing: the host hears nothing.
  mGfx->OnMouseUp(15, 15, &mMod);
  EXPECT_TRUE(mPlug->mHostLog.empty());
}

TEST_F(InputDispatchTest, PressCapturesUntilReleaseAndFramesTheGesture)
{
  mGfx->OnMouseDown(15, 15, &mMod);
  EXPECT_EQ(mGfx->GetMouseCapture(), 1);
  EXPECT_EQ(mPlug->mHostLog, Calls{"begin 0"});
  // While captured, every point designates the captured control.
  EXPECT_EQ(mGfx->GetMouseControlIdx(90, 70), 1);

  mGfx->OnMouseDrag(18, 10, &mMod);
  mGfx->OnMouseDrag(18, 10, &mMod);
  mGfx->OnMouseDrag(50, 50, &mMod);
  mGfx->OnMouseUp(90, 70, &mMod);
  EXPECT_EQ(mGain->mCalls, (Calls{"down 15 15", "drag 3 -5", "drag 32 40", "up 90 70"}));
  EXPECT_TRUE(mFreq->mCalls.empty());
  EXPECT_EQ(mPlug->mHostLog, (Calls{"begin 0", "end 0"}));
  EXPECT_EQ(mGfx->GetMouseCapture(), -1);

  // Without a capture, drags go nowhere.
  mGfx->OnMouseDrag(20, 20, &mMod);
  EXPECT_EQ(mGain->mCalls.size(), 4u);
}

TEST_F(InputDispatchTest, PressOutsideEveryControlThenReleaseOnOne)
{
  mBackground->Hide(true);
  mGfx->OnMouseDown(90, 70, &mMod);
  EXPECT_EQ(mGfx->GetMouseCapture(), -1);
  mGfx->OnMouseDrag(35, 35, &mMod);
  mGfx->OnMouseUp(35, 35, &mMod);
  EXPECT_EQ(mFreq->mCalls, Calls{"up 35 35"});
  EXPECT_EQ(mPlug->mHostLog, Calls{"end 1"});
}

TEST_F(InputDispatchTest, DoubleClicks)
{
  // A plain double click reaches the control without capturing it; its release still ends a
  // gesture that never began.
  mGfx->OnMouseDown(15, 15, &mMod);
  EXPECT_FALSE(mGfx->OnMouseDblClick(35, 35, &mMod));
  EXPECT_EQ(mGfx->GetMouseCapture(), -1);
  EXPECT_EQ(mFreq->mCalls, Calls{"dblclick 35 35"});
  mGfx->OnMouseUp(35, 35, &mMod);
  EXPECT_EQ(mFreq->mCalls, (Calls{"dblclick 35 35", "up 35 35"}));
  EXPECT_EQ(mPlug->mHostLog, (Calls{"begin 0", "end 1"}));

  // A control that takes double clicks as clicks is pressed and captured, without a begin.
  mPlug->mHostLog.clear();
  mFreq->SetDblAsSingleClick(true);
  EXPECT_TRUE(mGfx->OnMouseDblClick(35, 35, &mMod));
  EXPECT_EQ(mGfx->GetMouseCapture(), 2);
  EXPECT_EQ(mFreq->mCalls.back(), "down 35 35");
  EXPECT_TRUE(mPlug->mHostLog.empty());

  mBackground->Hide(true);
  mGfx->OnMouseUp(35, 35, &mMod);
  EXPECT_FALSE(mGfx->OnMouseDblClick(90, 70, &mMod));
}

TEST_F(InputDispatchTest, WheelGoesToTheControlUnderThePointOrTheCapture)
{
  mGfx->OnMouseWheel(15, 15, &mMod, 2);
  EXPECT_EQ(mGain->mCalls, Calls{"wheel 2"});
  mGfx->OnMouseDown(35, 35, &mMod);
  mGfx->OnMouseWheel(15, 15, &mMod, -1);
  EXPECT_EQ(mFreq->mCalls.back(), "wheel -1");
  mBackground->Hide(true);
  mGfx->OnMouseUp(35, 35, &mMod);
  mGfx->OnMouseWheel(90, 70, &mMod, 1);
  EXPECT_EQ(mGain->mCalls.size(), 1u);
}

TEST_F(InputDispatchTest, MouseOverOnlyWhenEnabled)
{
  EXPECT_FALSE(mGfx->OnMouseOver(15, 15, &mMod));
  EXPECT_EQ(mGfx->GetMouseOver(), -1);
  EXPECT_TRUE(mGain->mCalls.empty());

  mGfx->HandleMouseOver(true);
  EXPECT_TRUE(mGfx->OnMouseOver(15, 15, &mMod));
  EXPECT_EQ(mGfx->GetMouseOver(), 1);
  EXPECT_TRUE(mGfx->OnMouseOver(16, 15, &mMod));
  EXPECT_EQ(mGain->mCalls, (Calls{"over 15 15", "over 16 15"}));
  // Moving onto another control sends the previous one out.
  mGfx->OnMouseOver(35, 35, &mMod);
  EXPECT_EQ(mGain->mCalls.back(), "out");
  EXPECT_EQ(mFreq->mCalls, Calls{"over 35 35"});
  EXPECT_EQ(mGfx->GetMouseOver(), 2);

  // Over empty space nothing changes; leaving the editor sends every control out.
  mBackground->Hide(true);
  EXPECT_TRUE(mGfx->OnMouseOver(90, 70, &mMod));
  EXPECT_EQ(mGfx->GetMouseOver(), 2);
  mGfx->OnMouseOut();
  EXPECT_EQ(mGfx->GetMouseOver(), -1);
  EXPECT_EQ(mFreq->mCalls.back(), "out");
  EXPECT_EQ(mBackground->mCalls, Calls{"out"});
}

TEST_F(InputDispatchTest, KeysGoToTheControlUnderTheMouseOrTheKeyCatcher)
{
  mGain->mTakesKeys = true;
  EXPECT_TRUE(mGfx->OnKeyDown(15, 15, IGraphics::kKeyUp));
  EXPECT_EQ(mGain->mCalls, Calls{"key 1"});
  EXPECT_FALSE(mGfx->OnKeyDown(35, 35, IGraphics::kKeySpace));
  EXPECT_EQ(mFreq->mCalls, Calls{"key 0"});

  // Over the background, and without a key catcher: not taken.
  EXPECT_FALSE(mGfx->OnKeyDown(90, 70, IGraphics::kKeyLetterA));
  EXPECT_TRUE(mBackground->mCalls.empty());

  auto* catcher = new ProbeControl(mPlug.get(), IRECT());
  catcher->mTakesKeys = true;
  mGfx->AttachKeyCatcher(catcher);
  EXPECT_TRUE(mGfx->OnKeyDown(90, 70, IGraphics::kKeyLetterA));
  mBackground->Hide(true);
  EXPECT_TRUE(mGfx->OnKeyDown(90, 70, IGraphics::kKeyDigit0 + 9));
  EXPECT_EQ(catcher->mCalls, (Calls{"key 15", "key 14"}));
  // The key catcher is never drawn or hit.
  EXPECT_EQ(mGfx->GetNControls(), 3);
}

TEST_F(InputDispatchTest, AutomationLookups)
{
  EXPECT_EQ(mGfx->GetParamIdxForPTAutomation(35, 35), kFreq);
  EXPECT_EQ(mGfx->GetLastClickedParamForPTAutomation(), kFreq);
  EXPECT_EQ(mGfx->GetLastClickedParamForPTAutomation(), -1);
  EXPECT_EQ(mGfx->GetParamIdxForPTAutomation(90, 70), -1); // the background
  mBackground->Hide(true);
  EXPECT_EQ(mGfx->GetParamIdxForPTAutomation(90, 70), -1);
}
} // namespace

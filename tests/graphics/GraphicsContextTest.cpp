// The graphics context: controls and background, the bitmap cache, parameter values into
// controls, prompts, dirty collection and the drawing pass.
#include "tests/support/GraphicsTestSupport.h"

#include "graphics/IBitmapControl.h"

namespace
{
// Fixture for tests that drive the context directly. They attach probes, register decoders by
// resource id, call Attach() where parameter defaults or drawing are needed, then compare probe
// counters, pixels and the last rectangle copied to the screen.
class GraphicsContextTest : public GuiTest
{
protected:
  // The returned pointer is for inspection; no test here deletes it. Probes are indexed in attach
  // order from 0, and a background attached later shifts them up by one.
  ProbeControl* Probe(IRECT rect, int paramIdx = -1, IColor color = COLOR_RED)
  {
    auto* probe = new ProbeControl(mPlug.get(), rect, paramIdx, color);
    mGfx->AttachControl(probe);
    return probe;
  }
  void CleanAll()
  {
    // One SetClean() per control is enough for freshly attached probes, but not for one just
    // hidden, which needs two.
    for (int i = 0; i < mGfx->GetNControls(); ++i)
      mGfx->GetControl(i)->SetClean();
  }
};

TEST_F(GraphicsContextTest, FrameRateDefaultsTo25)
{
  // Zero and negative rates both fall back to 25; a positive rate is kept as given.
  EXPECT_EQ(TestGraphics(mPlug.get(), 1, 1, 0).FPS(), 25);
  EXPECT_EQ(TestGraphics(mPlug.get(), 1, 1, -3).FPS(), 25);
  EXPECT_EQ(TestGraphics(mPlug.get(), 1, 1, 60).FPS(), 60);
}

TEST_F(GraphicsContextTest, BackgroundIsInsertedBelowControlsAttachedEarlier)
{
  mGfx->mResources[1001] = [] { return MakeStrip(50, 40, 1); };
  ProbeControl* first = Probe(IRECT(0, 0, 5, 5));
  ProbeControl* second = Probe(IRECT(5, 5, 10, 10));
  // AttachControl returns the index of the new control, here 2 for the third one. That number is
  // not stable, because a background attached afterwards goes in at 0.
  EXPECT_EQ(mGfx->AttachControl(new ProbeControl(mPlug.get(), IRECT(1, 1, 2, 2))), 2);
  mGfx->AttachBackground(1001, "bg.png");
  ASSERT_EQ(mGfx->GetNControls(), 4);
  EXPECT_NE(dynamic_cast<IBitmapControl*>(mGfx->GetControl(0)), nullptr);
  EXPECT_EQ(mGfx->GetControl(0)->ParamIdx(), -1);
  EXPECT_EQ(*mGfx->GetControl(0)->GetRECT(), IRECT(0, 0, 50, 40));
  EXPECT_EQ(mGfx->GetControl(0)->GetBlend()->mMethod, IChannelBlend::kBlendClobber);
  // Index 1, returned for the second control, now designates the first.
  EXPECT_EQ(mGfx->GetControl(1), first);
  EXPECT_EQ(mGfx->GetControl(2), second);

  // The panel is inserted at 0 as well and does not replace the bitmap background, which moves to
  // 1. That is why second goes from 2 to 3.
  mGfx->AttachPanelBackground(&COLOR_BLUE);
  EXPECT_EQ(*mGfx->GetControl(0)->GetRECT(), IRECT(0, 0, 100, 80));
  EXPECT_EQ(mGfx->GetControl(3), second);
  Attach();
  Tick();
  // Point (75, 60) lies outside the 50 by 40 bitmap, so the panel shows there. Point (25, 20) lies
  // inside it and shows the bitmap's frame, which proves the panel is drawn underneath.
  EXPECT_EQ(mGfx->GetPoint(75, 60), COLOR_BLUE);
  EXPECT_EQ(FrameAt(mGfx, 25, 20), 1);
}

TEST_F(GraphicsContextTest, BitmapsAreDecodedOncePerIdWhateverTheName)
{
  mGfx->mResources[1002] = [] { return MakeStrip(4, 3, 2); };
  const IBitmap a = mGfx->LoadIBitmap(1002, "a.png", 2);
  // The id alone is the cache key. The frame count and orientation belong to the returned IBitmap,
  // so two loads can share pixels and still differ in both.
  const IBitmap b = mGfx->LoadIBitmap(1002, "other.png", 1, true);
  EXPECT_EQ(a.mData, b.mData);
  EXPECT_EQ(mGfx->mDecodes[1002], 1);
  EXPECT_EQ(a.W, 4);
  // H is the height of the whole strip, 2 frames of 3 pixels, not of one frame.
  EXPECT_EQ(a.H, 6);
  EXPECT_EQ(a.N, 2);
  EXPECT_FALSE(a.mFramesAreHorizontal);
  EXPECT_EQ(b.N, 1);
  EXPECT_TRUE(b.mFramesAreHorizontal);

  // Another editor of another instance shares the decoded pixels.
  TestGraphics other(mPlug.get(), 10, 10);
  EXPECT_EQ(other.LoadIBitmap(1002, "a.png").mData, a.mData);
  // The decode counter belongs to one graphics object while the cache is shared, so a count of 0
  // here means the pixels came from the first editor's load.
  EXPECT_EQ(other.mDecodes[1002], 0);
}

TEST_F(GraphicsContextTest, UndecodableBitmapIsEmptySafeToDrawAndNotDecodedAgain)
{
  // No decoder is registered for 1003, so decoding fails. The result still has a non-null mData
  // with zero size, and the failure itself is cached: the second load returns the same pointer
  // with the count still at 1.
  IBitmap missing = mGfx->LoadIBitmap(1003, "missing.png", 12);
  EXPECT_NE(missing.mData, nullptr);
  EXPECT_EQ(missing.W, 0);
  EXPECT_EQ(missing.H, 0);
  EXPECT_EQ(mGfx->LoadIBitmap(1003, "missing.png", 12).mData, missing.mData);
  EXPECT_EQ(mGfx->mDecodes[1003], 1);

  // A background and a knob built from it draw nothing, and every bitmap operation is safe.
  mGfx->AttachBackground(1003, "missing.png");
  Attach();
  // Cleared to white first, so that a single pixel written by the pass or by the direct calls
  // below would show up in CountNot.
  mGfx->Clear(COLOR_WHITE);
  Tick();
  const IRECT all(0, 0, 100, 80);
  mGfx->SetDrawArea(all);
  mGfx->DrawBitmap(&missing, &all, 5);
  mGfx->DrawRotatedBitmap(&missing, 50, 40, 1.0);
  mGfx->DrawRotatedMask(&missing, &missing, &missing, 10, 10, 45.0);
  IBitmap scaled = mGfx->ScaleBitmap(&missing, 8, 8);
  const IRECT crop(0, 0, 4, 4);
  IBitmap cropped = mGfx->CropBitmap(&missing, &crop);
  EXPECT_EQ(mGfx->CountNot(COLOR_WHITE, all), 0);
  // Scaling and cropping return the requested size even when the source is empty.
  EXPECT_EQ(scaled.W, 8);
  EXPECT_EQ(cropped.W, 4);
  // The scaled and cropped bitmaps are new ones that the caller releases. The loaded bitmap is not
  // released here, since the cache shares it.
  mGfx->ReleaseBitmap(&scaled);
  mGfx->ReleaseBitmap(&cropped);
}

TEST_F(GraphicsContextTest, IsDirtyWidensTheRectangleByEveryDirtyControl)
{
  ProbeControl* a = Probe(IRECT(10, 10, 20, 20));
  ProbeControl* b = Probe(IRECT(50, 5, 60, 15));
  ProbeControl* hidden = Probe(IRECT(70, 70, 80, 80));
  CleanAll();
  IRECT rect;
  EXPECT_FALSE(mGfx->IsDirty(&rect));
  EXPECT_TRUE(rect.Empty());

  a->SetDirty(false);
  b->SetDirty(false);
  EXPECT_TRUE(mGfx->IsDirty(&rect));
  // The union of both rectangles: left min(10, 50), top min(10, 5), right max(20, 60), bottom
  // max(20, 15).
  EXPECT_EQ(rect, IRECT(10, 5, 60, 20));
  // Nothing is cleaned by collecting.
  EXPECT_TRUE(a->IsDirty());

  // Hidden controls count too.
  hidden->Hide(true);
  EXPECT_TRUE(mGfx->IsDirty(&rect));
  EXPECT_EQ(rect, IRECT(10, 5, 80, 80));
}

TEST_F(GraphicsContextTest, DrawWithoutControlsDoesNotReachTheScreen)
{
  Attach();
  IRECT rect(0, 0, 10, 10);
  // Draw still reports success with nothing attached; only the copy to the screen is skipped.
  EXPECT_TRUE(mGfx->Draw(&rect));
  EXPECT_EQ(mGfx->mDrawScreenCalls, 0);
}

TEST_F(GraphicsContextTest, StrictPassDrawsWhatMeetsTheRectangleAndCleansEverything)
{
  ProbeControl* inside = Probe(IRECT(0, 0, 10, 10), -1, COLOR_RED);
  ProbeControl* outside = Probe(IRECT(50, 50, 60, 60), -1, COLOR_GREEN);
  // Same rectangle as inside but attached later, so if it were drawn, the pixel at (5, 5) would be
  // blue instead of red.
  ProbeControl* hidden = Probe(IRECT(0, 0, 10, 10), -1, COLOR_BLUE);
  Attach();
  hidden->Hide(true);
  mGfx->Clear(COLOR_WHITE);

  IRECT rect(0, 0, 20, 20);
  EXPECT_TRUE(mGfx->Draw(&rect));
  EXPECT_EQ(mGfx->mDrawScreenCalls, 1);
  EXPECT_EQ(mGfx->mLastScreenRect, rect);
  EXPECT_EQ(inside->mDraws, 1);
  EXPECT_EQ(outside->mDraws, 0);
  EXPECT_EQ(hidden->mDraws, 0);
  EXPECT_EQ(mGfx->GetPoint(5, 5), COLOR_RED);
  EXPECT_EQ(mGfx->GetPoint(55, 55), COLOR_WHITE);
  EXPECT_FALSE(inside->IsDirty());
  // Cleaned although it was not drawn. In strict mode the caller must pass a rectangle covering
  // all dirty controls, as IsDirty collects it, or a pending change is never painted.
  EXPECT_FALSE(outside->IsDirty());
  // Hiding set the redraw flag: the hidden control stays dirty for one more pass.
  EXPECT_TRUE(hidden->IsDirty());

  // An empty rectangle draws nothing and cleans everything.
  inside->SetDirty(false);
  outside->SetDirty(false);
  IRECT empty;
  mGfx->Draw(&empty);
  EXPECT_EQ(inside->mDraws, 1);
  EXPECT_FALSE(inside->IsDirty());
  EXPECT_FALSE(outside->IsDirty());
  // This is the second cleaning since Hide(): the first used up the redraw flag, this one clears
  // the dirty state.
  EXPECT_FALSE(hidden->IsDirty());
}

TEST_F(GraphicsContextTest, NonStrictPassRedrawsDirtyControlsAndWhatOverlapsThem)
{
  ProbeControl* background = Probe(IRECT(0, 0, 100, 80), -1, COLOR_WHITE);
  ProbeControl* a = Probe(IRECT(10, 10, 30, 30), -1, COLOR_RED);
  ProbeControl* overlapping = Probe(IRECT(20, 20, 40, 40), -1, COLOR_GREEN);
  ProbeControl* apart = Probe(IRECT(60, 60, 70, 70), -1, COLOR_BLUE);
  ProbeControl* hidden = Probe(IRECT(60, 60, 70, 70), -1, COLOR_BLUE);
  Attach();
  hidden->Hide(true);
  mGfx->SetStrictDrawing(false); // also marks everything dirty

  // The background is dirty: everything visible is drawn and cleaned.
  IRECT ignored(1, 1, 2, 2);
  // The rectangle plays no part in choosing what to draw in this mode, yet it is still the one
  // handed to the screen copy, as mLastScreenRect shows below.
  mGfx->Draw(&ignored);
  EXPECT_EQ(background->mDraws, 1);
  EXPECT_EQ(a->mDraws, 1);
  EXPECT_EQ(apart->mDraws, 1);
  EXPECT_EQ(hidden->mDraws, 0);
  EXPECT_FALSE(a->IsDirty());
  EXPECT_TRUE(hidden->IsDirty()); // hidden controls other than the background are not cleaned
  EXPECT_EQ(mGfx->mLastScreenRect, ignored);
  hidden->SetClean();
  // Called twice because Hide() set the redraw flag: the first call uses up the flag, the second
  // makes the control clean.
  hidden->SetClean();

  // One dirty control: it and what overlaps its rectangle are drawn; only it is cleaned.
  a->SetDirty(false);
  overlapping->SetDirty(false);
  overlapping->SetClean();
  mGfx->Draw(&ignored);
  // The background is clean this time and is redrawn because it overlaps a. The rectangle of apart
  // starts at 60, beyond a's edge at 30, so its count stays at 1.
  EXPECT_EQ(background->mDraws, 2);
  EXPECT_EQ(a->mDraws, 2);
  EXPECT_EQ(overlapping->mDraws, 2);
  EXPECT_EQ(apart->mDraws, 1);
  EXPECT_FALSE(a->IsDirty());
  // The point lies in both a and overlapping. Green wins because redrawing keeps attach order,
  // with later controls on top.
  EXPECT_EQ(mGfx->GetPoint(25, 25), COLOR_GREEN);
}

TEST_F(GraphicsContextTest, ParameterValuesReachEveryBoundControl)
{
  ProbeControl* gain1 = Probe(IRECT(0, 0, 1, 1), kGain);
  ProbeControl* gain2 = Probe(IRECT(0, 0, 1, 1), kGain);
  ProbeControl* freq = Probe(IRECT(0, 0, 1, 1), kFreq);
  freq->AddAuxParam(kGain);
  Attach(); // first values: the defaults
  EXPECT_DOUBLE_EQ(gain1->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(freq->GetValue(), 0.0);

  // The last argument says the value is not normalized. With gain running linearly through 0 at
  // 0.5 and -8 at 0.25, a plain 8 becomes 0.75.
  mGfx->SetParameterFromPlug(kGain, 8.0, false);
  EXPECT_DOUBLE_EQ(gain1->GetValue(), 0.75);
  EXPECT_DOUBLE_EQ(gain2->GetValue(), 0.75);
  // A control bound to gain through an auxiliary parameter takes the change in that slot; its main
  // value is left alone.
  EXPECT_DOUBLE_EQ(freq->GetValue(), 0.0);
  EXPECT_DOUBLE_EQ(freq->GetAuxParam(0)->mValue, 0.75);

  // This call takes a control index, not a parameter index, and a normalized value. With three
  // controls, -1 and 3 are out of range and are ignored.
  mGfx->SetControlFromPlug(2, 0.5);
  EXPECT_DOUBLE_EQ(freq->GetValue(), 0.5);
  mGfx->SetControlFromPlug(-1, 0.9);
  mGfx->SetControlFromPlug(3, 0.9);
  EXPECT_DOUBLE_EQ(gain1->GetValue(), 0.75);
  EXPECT_DOUBLE_EQ(freq->GetValue(), 0.5);

  // From the GUI side the value goes to the plug-in as well.
  mGfx->SetParameterFromGUI(kGain, 0.25);
  EXPECT_DOUBLE_EQ(gain2->GetValue(), 0.25);
  EXPECT_DOUBLE_EQ(Param(kGain)->GetValue(), -8.0);
}

TEST_F(GraphicsContextTest, ClampHideGrayAndTooltipsByParameter)
{
  ProbeControl* gain = Probe(IRECT(0, 0, 1, 1), kGain);
  ProbeControl* other = Probe(IRECT(0, 0, 1, 1), kFreq);
  ProbeControl* unbound = Probe(IRECT(0, 0, 1, 1));
  Attach();

  // Plain limits are normalized before use: -8 to 8 becomes 0.25 to 0.75, so an input of 1.0 stops
  // at 0.75.
  mGfx->ClampControl(kGain, -8.0, 8.0, false);
  gain->SetValueFromUserInput(1.0);
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.75);
  // With true the limits are already normalized. They replace the earlier clamp, so 1.0 now stops
  // at 0.2.
  mGfx->ClampControl(kGain, 0.1, 0.2, true);
  gain->SetValueFromUserInput(1.0);
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.2);

  mGfx->HideControl(kGain, true);
  mGfx->GrayOutControl(kGain, true);
  EXPECT_TRUE(gain->IsHidden());
  EXPECT_TRUE(gain->IsGrayed());
  EXPECT_FALSE(other->IsHidden() || other->IsGrayed());

  mGfx->AssignParamNameToolTips();
  EXPECT_STREQ(gain->GetTooltip(), "Gain");
  EXPECT_STREQ(other->GetTooltip(), "Freq");
  EXPECT_STREQ(unbound->GetTooltip(), "");
}

TEST_F(GraphicsContextTest, PromptPicksMenuOrTextEntryByParameterKind)
{
  ProbeControl* bypass = Probe(IRECT(0, 0, 10, 10), kBypass);
  ProbeControl* mode = Probe(IRECT(0, 0, 10, 10), kMode);
  ProbeControl* freq = Probe(IRECT(0, 0, 10, 10), kFreq);
  Attach();
  IRECT rect(1, 2, 3, 4);

  // A boolean with display texts: a two-item menu, the current value checked.
  mGfx->mMenuChoice = 1;
  // mMenuChoice stands in for the user's pick as a zero-based item index, so 1 selects "on".
  mGfx->PromptUserInput(bypass, Param(kBypass), &rect);
  EXPECT_EQ(mGfx->mMenuItems, (std::vector<std::string>{"off*", "on"}));
  EXPECT_EQ(mGfx->mMenuRect, rect);
  EXPECT_DOUBLE_EQ(bypass->GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(Param(kBypass)->GetValue(), 1.0);

  // An enumeration: one item per text; a dismissed menu changes nothing.
  mGfx->mMenuChoice = -1;
  mGfx->PromptUserInput(mode, Param(kMode), &rect);
  EXPECT_EQ(mGfx->mMenuItems, (std::vector<std::string>{"Low", "Mid*", "High"}));
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 1.0);
  mGfx->mMenuChoice = 2;
  mGfx->PromptUserInput(mode, Param(kMode), &rect);
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 2.0);
  // The control holds the normalized value, so item 2 of items 0 to 2 is 1.0 here while the
  // parameter reads 2.0.
  EXPECT_DOUBLE_EQ(mode->GetValue(), 1.0);

  // An integer: a text entry with the current value, in the control's text style.
  Param(kFreq)->SetValue(7.0);
  mGfx->PromptUserInput(freq, Param(kFreq), &rect);
  // The prompt only opens the entry. The typed text is applied separately, through
  // SetFromStringAfterPrompt.
  ASSERT_EQ(mGfx->mTextEntries.size(), 1u);
  EXPECT_EQ(mGfx->mTextEntries[0].initial, "7");
  EXPECT_EQ(mGfx->mTextEntries[0].text, freq->GetText());
  EXPECT_EQ(mGfx->mTextEntries[0].param, Param(kFreq));
  EXPECT_EQ(mGfx->mTextEntries[0].rect, rect);

  // Missing pieces: nothing at all.
  mGfx->PromptUserInput(nullptr, Param(kFreq), &rect);
  mGfx->PromptUserInput(freq, nullptr, &rect);
  mGfx->PromptUserInput(freq, Param(kFreq), nullptr);
  EXPECT_EQ(mGfx->mTextEntries.size(), 1u);
}

TEST_F(GraphicsContextTest, TypedTextSetsTheValue)
{
  ProbeControl* gain = Probe(IRECT(0, 0, 10, 10), kGain);
  ProbeControl* mode = Probe(IRECT(0, 0, 10, 10), kMode);
  Attach();

  mGfx->SetFromStringAfterPrompt(gain, Param(kGain), "-4.5");
  EXPECT_DOUBLE_EQ(Param(kGain)->GetValue(), -4.5);
  // Not a number: the value 0 normalizes to.
  mGfx->SetFromStringAfterPrompt(gain, Param(kGain), "abc");
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(Param(kGain)->GetValue(), 0.0);
  // Number parsers commonly accept "nan", so it is tested apart from "abc"; a NaN must not reach
  // the control.
  mGfx->SetFromStringAfterPrompt(gain, Param(kGain), "nan");
  EXPECT_DOUBLE_EQ(gain->GetValue(), 0.5);

  mGfx->SetFromStringAfterPrompt(mode, Param(kMode), "High");
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 2.0);
  mGfx->SetFromStringAfterPrompt(mode, Param(kMode), "Nothing");
  // A text that matches no item selects value 0, the first item.
  EXPECT_DOUBLE_EQ(Param(kMode)->GetValue(), 0.0);

  mGfx->SetFromStringAfterPrompt(mode, nullptr, "High");
  // Without a parameter the call does nothing: the 0 is left from the previous step, whereas
  // "High" would have given 1.0.
  EXPECT_DOUBLE_EQ(mode->GetValue(), 0.0);
}

TEST_F(GraphicsContextTest, ResizeReplacesControlsAndBuffers)
{
  Probe(IRECT(0, 0, 10, 10));
  Attach();
  IMouseMod mod;
  mGfx->OnMouseDown(5, 5, &mod);
  ASSERT_EQ(mGfx->GetMouseCapture(), 0);

  // Resizing drops the attached controls, so pointers from Probe must not be used afterwards. The
  // capture has to be reset too, since index 0 no longer names a control.
  mGfx->Resize(30, 20);
  EXPECT_EQ(mGfx->GetMouseCapture(), -1);
  EXPECT_EQ(mGfx->GetNControls(), 0);
  EXPECT_EQ(mGfx->Width(), 30);
  EXPECT_EQ(mGfx->GetDrawBitmap()->getWidth(), 30);
  EXPECT_EQ(mGfx->GetDrawBitmap()->getHeight(), 20);
  EXPECT_EQ(mPlug->mHostLog.back(), "resize 30 20");
}
} // namespace

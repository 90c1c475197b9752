// The control base: value propagation, dirty and redraw bookkeeping, aux parameters, prompts.
#include "tests/support/GraphicsTestSupport.h"

#include "graphics/ITextControl.h"

#include <limits>

namespace
{
// Each test starts with an attached probe bound to kPlain. Handlers are called as IControl::,
// which bypasses virtual dispatch and so runs the base behaviour whatever ProbeControl overrides.
class ControlBaseTest : public GuiTest
{
protected:
  ControlBaseTest()
  {
    mProbe = new ProbeControl(mPlug.get(), IRECT(10, 20, 50, 40), kPlain);
    mGfx->AttachControl(mProbe);
  }

  ProbeControl* mProbe;
  IMouseMod mNoMod;
};

TEST_F(ControlBaseTest, FirstValueFromPlugBecomesTheDefaultWithoutAnExtraRedraw)
{
  // Clears the flag first, so that a redraw requested by the next call can be seen.
  mProbe->SetClean();
  mProbe->SetValueFromPlug(0.3);
  EXPECT_DOUBLE_EQ(mProbe->GetValue(), 0.3);
  EXPECT_FALSE(mProbe->IsDirty());

  mProbe->SetValueFromPlug(0.3);
  EXPECT_FALSE(mProbe->IsDirty());

  // A second, different value is an ordinary change: it requests a redraw but leaves the default
  // at 0.3.
  mProbe->SetValueFromPlug(0.4);
  EXPECT_DOUBLE_EQ(mProbe->GetValue(), 0.4);
  EXPECT_TRUE(mProbe->IsDirty());
  // Changed from the plug-in: it stays dirty for one more pass.
  mProbe->SetClean();
  EXPECT_TRUE(mProbe->IsDirty());
  mProbe->SetClean();
  EXPECT_FALSE(mProbe->IsDirty());
  // A value from the plug-in is not sent back.
  EXPECT_TRUE(mPlug->mHostLog.empty());

  // The double click returns to the first value and sends it to the plug-in.
  mProbe->IControl::OnMouseDblClick(0, 0, &mNoMod);
  EXPECT_DOUBLE_EQ(mProbe->GetValue(), 0.3);
  EXPECT_EQ(mPlug->mHostLog, std::vector<std::string>{"change 4 0.3"});
  EXPECT_DOUBLE_EQ(Param(kPlain)->GetValue(), 0.3);
}

// Only a value from the plug-in sets the default; user input does not, so there is nothing to
// return to.
TEST_F(ControlBaseTest, DoubleClickBeforeAnyValueDoesNothing)
{
  mProbe->SetValueFromUserInput(0.7);
  // Removes what the user input itself sent, leaving only what the double click might add.
  mPlug->mHostLog.clear();
  mProbe->IControl::OnMouseDblClick(0, 0, &mNoMod);
  EXPECT_DOUBLE_EQ(mProbe->GetValue(), 0.7);
  EXPECT_TRUE(mPlug->mHostLog.empty());
}

TEST_F(ControlBaseTest, SetDirtyClampsIntoTheLimits)
{
  struct Case
  {
    double lo, hi, value, clamped;
  };
  const Case cases[] = {
      {0.0, 1.0, 1.2, 1.0},
      {0.0, 1.0, -0.5, 0.0},
      {0.0, 1.0, 0.25, 0.25},
      {0.2, 0.6, 0.1, 0.2},
      {0.2, 0.6, 0.9, 0.6},
      // Not a number is no value a control can show or send: it takes the lower limit.
      {0.2, 0.6, std::numeric_limits<double>::quiet_NaN(), 0.2},
      {0.0, 1.0, -std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const Case& c : cases)
  {
    // Each call replaces the limits of the case before. With 0.2..0.6, an input of 0.9 ends as 0.6
    // in the control and in the parameter alike. NaN needs its own cases because every ordered
    // comparison with it is false, so comparing against the limits alone may let it through.
    mProbe->Clamp(c.lo, c.hi);
    mProbe->SetValueFromUserInput(c.value);
    EXPECT_DOUBLE_EQ(mProbe->GetValue(), c.clamped) << c.value << " in " << c.lo << ".." << c.hi;
    // The clamped value is the one the parameter receives.
    EXPECT_DOUBLE_EQ(Param(kPlain)->GetValue(), c.clamped);
  }
}

TEST_F(ControlBaseTest, NotANumberFromThePlugInLeavesTheControlAsItWas)
{
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* what;
    bool hasValue; // the plug-in sent 0.3, then 0.4, before the NaN
    double value;  // afterwards
  };
  const Case cases[] = {{"before any value", false, 0.0}, {"after two values", true, 0.4}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A new control for each case, because the first value a control receives stays its default.
    auto* control = new ProbeControl(mPlug.get(), IRECT(60, 20, 90, 40), kPlain);
    mGfx->AttachControl(control);
    control->AddAuxParam(kGain);
    if (c.hasValue)
    {
      control->SetValueFromPlug(0.3);
      control->SetValueFromPlug(0.4);
    }
    // Twice, since a change from the plug-in keeps the control dirty through the first pass.
    control->SetClean();
    control->SetClean();
    control->SetValueFromPlug(kNaN);
    control->SetAuxParamValueFromPlug(0, kNaN);
    EXPECT_DOUBLE_EQ(control->GetValue(), c.value);
    EXPECT_DOUBLE_EQ(control->GetAuxParam(0)->mValue, 0.0);
    EXPECT_FALSE(control->IsDirty());
    // The first number from the plug-in is still the one a double click returns to.
    control->SetValueFromPlug(0.6);
    mPlug->mHostLog.clear();
    control->IControl::OnMouseDblClick(0, 0, &mNoMod);
    // The NaN did not count as a first value: without earlier numbers 0.6 becomes the default,
    // otherwise 0.3 remains.
    EXPECT_DOUBLE_EQ(control->GetValue(), c.hasValue ? 0.3 : 0.6);
    EXPECT_EQ(mPlug->mHostLog.size(), 1u);
  }
}

TEST_F(ControlBaseTest, UnboundControlNeverTalksToThePlugIn)
{
  // Built without a parameter index. Its value still changes, but even an explicit SetDirty(true)
  // sends nothing.
  auto* unbound = new ProbeControl(mPlug.get(), IRECT(0, 0, 5, 5));
  mGfx->AttachControl(unbound);
  unbound->SetValueFromUserInput(0.5);
  unbound->SetDirty(true);
  EXPECT_DOUBLE_EQ(unbound->GetValue(), 0.5);
  EXPECT_TRUE(mPlug->mHostLog.empty());
}

TEST_F(ControlBaseTest, GrayOutAndHide)
{
  mProbe->SetClean();
  mProbe->GrayOut(true);
  EXPECT_TRUE(mProbe->IsGrayed());
  // Graying draws the control at a quarter of its weight; ungraying restores the full weight.
  EXPECT_FLOAT_EQ(mProbe->GetBlend()->mWeight, 0.25f);
  EXPECT_TRUE(mProbe->IsDirty());
  mProbe->GrayOut(false);
  EXPECT_FLOAT_EQ(mProbe->GetBlend()->mWeight, 1.0f);

  mProbe->SetClean();
  mProbe->Hide(true);
  EXPECT_TRUE(mProbe->IsHidden());
  // One pass is not enough to clear the flag after hiding.
  mProbe->SetClean();
  EXPECT_TRUE(mProbe->IsDirty()); // hiding redraws over two passes
  EXPECT_TRUE(mPlug->mHostLog.empty());
}

TEST_F(ControlBaseTest, IsHitUsesTheTargetRectangleWithoutItsRightAndBottomEdges)
{
  // The probe covers x from 10 up to but not including 50, and y from 20 up to but not including
  // 40. Neighbours that share an edge therefore never both take the same point.
  EXPECT_TRUE(mProbe->IsHit(10, 20));
  EXPECT_TRUE(mProbe->IsHit(49, 39));
  EXPECT_FALSE(mProbe->IsHit(50, 30));
  EXPECT_FALSE(mProbe->IsHit(30, 40));
  // The target area replaces the drawing rectangle for hits, so the probe's own corner no longer
  // counts. An empty one contains no point at all, not even its origin.
  mProbe->SetTargetArea(IRECT(0, 0, 5, 5));
  EXPECT_TRUE(mProbe->IsHit(0, 0));
  EXPECT_FALSE(mProbe->IsHit(10, 20));
  mProbe->SetTargetArea(IRECT());
  EXPECT_FALSE(mProbe->IsHit(0, 0));
}

TEST_F(ControlBaseTest, AuxParamsReceiveAndSendTheirOwnValues)
{
  mProbe->AddAuxParam(kGain);
  mProbe->AddAuxParam(kFreq);
  // Maps a parameter to its place in the order of adding; -1 means it was not added.
  EXPECT_EQ(mProbe->AuxParamIdx(kGain), 0);
  EXPECT_EQ(mProbe->AuxParamIdx(kFreq), 1);
  EXPECT_EQ(mProbe->AuxParamIdx(kMode), -1);
  EXPECT_DOUBLE_EQ(mProbe->GetAuxParam(1)->mValue, 0.0);

  mProbe->SetClean();
  mProbe->SetAuxParamValueFromPlug(1, 0.0); // unchanged
  EXPECT_FALSE(mProbe->IsDirty());
  // Aux values are normalized: 6/11 goes back to the plug-in below as the plain value 6.
  mProbe->SetAuxParamValueFromPlug(1, 6.0 / 11.0);
  EXPECT_TRUE(mProbe->IsDirty());
  mProbe->SetClean();
  EXPECT_TRUE(mProbe->IsDirty());

  // Writing the field sends nothing by itself; the call after it sends every aux value. For a gain
  // from -16 to 16, 0.75 gives -16 + 0.75 * 32 = 8.
  mProbe->GetAuxParam(0)->mValue = 0.75;
  mProbe->SetAllAuxParamsFromGUI();
  EXPECT_DOUBLE_EQ(Param(kGain)->GetValue(), 8.0);
  EXPECT_DOUBLE_EQ(Param(kFreq)->GetValue(), 6.0);
}

TEST_F(ControlBaseTest, PromptsOnlyWhenEnabledAndBound)
{
  Attach();
  IMouseMod secondary(false, true);
  // The secondary button alone does nothing until the prompt is enabled, and after that the
  // primary button still opens nothing.
  mProbe->IControl::OnMouseDown(0, 0, &secondary);
  EXPECT_TRUE(mGfx->mTextEntries.empty());

  mProbe->EnablePrompt();
  IMouseMod primary(true, false);
  mProbe->IControl::OnMouseDown(0, 0, &primary);
  EXPECT_TRUE(mGfx->mTextEntries.empty());

  // Without display texts: a 40 by 16 entry centred on (30, 30).
  mProbe->SetClean();
  mProbe->IControl::OnMouseDown(0, 0, &secondary);
  ASSERT_EQ(mGfx->mTextEntries.size(), 1u);
  // Half of 40 by 16 on each side of (30, 30) gives x from 10 to 50 and y from 22 to 38. The probe
  // is 20 high, so the entry is 2 shorter at the top and at the bottom.
  EXPECT_EQ(mGfx->mTextEntries[0].rect, IRECT(10, 22, 50, 38));
  EXPECT_EQ(mGfx->mTextEntries[0].control, mProbe);
  EXPECT_FALSE(mProbe->IsDirty());
  mProbe->SetClean(); // the pass after the prompt leaves it dirty for the next one
  EXPECT_TRUE(mProbe->IsDirty());

  // With display texts: a menu over the control.
  auto* mode = new ProbeControl(mPlug.get(), IRECT(1, 2, 3, 4), kMode);
  mGfx->AttachControl(mode);
  mode->EnablePrompt();
  mode->PromptUserInput();
  // The menu takes the control's own rectangle.
  EXPECT_EQ(mGfx->mMenuRect, IRECT(1, 2, 3, 4));

  auto* unbound = new ProbeControl(mPlug.get(), IRECT(1, 2, 3, 4));
  mGfx->AttachControl(unbound);
  unbound->EnablePrompt();
  unbound->PromptUserInput();
  // Still the one entry from the probe: the menu did not add a text entry, and the unbound control
  // opened nothing.
  EXPECT_EQ(mGfx->mTextEntries.size(), 1u);
}

TEST_F(ControlBaseTest, DisplayControlsShowTheParameterValueAndName)
{
  const IText style;
  auto* value = new ITextControl(mPlug.get(), IRECT(0, 0, 40, 12), &style, "");
  auto* name = new ITextControl(mPlug.get(), IRECT(0, 12, 40, 24), &style, "");
  auto* knob = new ProbeControl(mPlug.get(), IRECT(0, 30, 10, 40), kGain);
  mGfx->AttachControl(value);
  mGfx->AttachControl(name);
  mGfx->AttachControl(knob);
  // The knob passes its parameter's text and name on to these two controls whenever it is marked
  // dirty.
  knob->SetValDisplayControl(value);
  knob->SetNameDisplayControl(name);

  value->SetClean();
  name->SetClean();
  // A quarter of the way from -16 to 16 is -8. Both controls started with empty text, so both
  // texts change and both need a redraw.
  knob->SetValueFromUserInput(0.25);
  EXPECT_STREQ(value->GetTextForPlug(), "-8.00 dB");
  EXPECT_STREQ(name->GetTextForPlug(), "Gain");
  EXPECT_TRUE(value->IsDirty());
  EXPECT_TRUE(name->IsDirty());

  // Unchanged texts leave the display controls clean.
  value->SetClean();
  name->SetClean();
  // Runs the same update again with the value unchanged; a display control is redrawn only if its
  // text differs.
  knob->SetDirty(true);
  EXPECT_FALSE(value->IsDirty());
  EXPECT_FALSE(name->IsDirty());
}
} // namespace

/*
 * Keeps a control's value and moves it between the plug-in, the user and the screen. After the
 * first value from the plug-in, which is stored as it is, changes go through SetDirty, which
 * limits the value, marks the control for drawing and, for user changes, sends it to the plug-in
 * and the attached text displays. mDirty asks for a drawing pass and mRedraw for one more after
 * it; SetClean moves the second flag into the first. Code that writes mValue itself must call
 * SetDirty afterwards, or the value stays unclamped and unsent.
 */
#include "graphics/IControl.h"

#include "core/IEffectBase.h"
#include "graphics/IGraphics.h"
#include "graphics/ITextControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

IControl::IControl(IEffectBase* plug, IRECT rect, int paramIdx,
                   IChannelBlend::EBlendMethod blendMethod)
    : mPlug(plug), mRect(rect), mTargetRect(rect), mParamIdx(paramIdx), mBlend(blendMethod)
{
}

void IControl::OnMouseDown(int, int, IMouseMod* mod)
{
  if (mod->R) PromptUserInput();
}

void IControl::OnMouseUp(int, int, IMouseMod*) {}

void IControl::OnMouseDrag(int, int, int, int, IMouseMod*) {}

void IControl::OnMouseDblClick(int, int, IMouseMod*)
{
  // A negative default means that no value has come from the plug-in yet, so there is nothing to
  // restore.
  if (mDefaultValue >= 0.0)
  {
    mValue = mDefaultValue;
    SetDirty(true);
  }
}

void IControl::OnMouseWheel(int, int, IMouseMod*, int) {}

bool IControl::OnKeyDown(int, int, int)
{
  return false;
}

void IControl::OnMouseOver(int, int, IMouseMod*) {}

void IControl::OnMouseOut() {}

void IControl::SetValueFromPlug(double value)
{
  // Not a number is no value to show: the control keeps the one it has.
  if (std::isnan(value)) return;
  // The first value needs no SetDirty, because mDirty starts true and the first drawing pass is
  // already due.
  if (mDefaultValue < 0.0)
  {
    mDefaultValue = value;
    mValue = value;
  }
  else if (value != mValue)
  {
    mValue = value;
    SetDirty(false);
    mRedraw = true;
  }
}

void IControl::SetValueFromUserInput(double value)
{
  if (value != mValue)
  {
    mValue = value;
    SetDirty(true);
    mRedraw = true;
  }
}

void IControl::TextFromTextEntry(const char*) {}

void IControl::Hide(bool hide)
{
  // Hiding also needs a redraw, so that whatever lies beneath the control is painted over it.
  mHide = hide;
  mRedraw = true;
  SetDirty(false);
}

void IControl::GrayOut(bool gray)
{
  mGrayed = gray;
  mBlend.mWeight = gray ? 0.25f : 1.0f;
  SetDirty(false);
}

bool IControl::IsHit(int x, int y)
{
  return mTargetRect.Contains(x, y);
}

void IControl::SetDirty(bool pushParamToPlug)
{
  // Not a number takes the lower limit, so that no control ever holds or sends one.
  const double value = mValue;
  // With limits 0.2 and 0.8, a value of 0.9 becomes 0.8, while 0.1 or a NaN becomes 0.2.
  mValue = std::isnan(value) || value < mClampLo ? mClampLo : std::min(value, mClampHi);
  mDirty = true;
  if (!pushParamToPlug || !mPlug || mParamIdx < 0) return;

  // This comes before the displays are filled, because their text is read back from the parameter.
  mPlug->SetParameterFromGUI(mParamIdx, mValue);
  IParam* param = GetParam();
  if (mValDisplayControl)
  {
    char display[MAX_PARAM_DISPLAY_LEN];
    param->GetDisplayForHost(param->GetValue(), false, display, true);
    // Room for two strings cut to 32 characters, the space between them and the terminator: 66
    // bytes.
    char text[2 * 32 + 2];
    std::snprintf(text, sizeof text, "%.32s %.32s", display, param->GetLabelForHost());
    static_cast<ITextControl*>(mValDisplayControl)->SetTextFromPlug(text);
  }
  if (mNameDisplayControl)
    static_cast<ITextControl*>(mNameDisplayControl)->SetTextFromPlug(param->GetNameForHost());
}

void IControl::SetClean()
{
  // A set mRedraw buys one extra pass; the following SetClean finds it false and leaves the
  // control clean.
  mDirty = static_cast<bool>(mRedraw);
  mRedraw = false;
}

bool IControl::IsDirty()
{
  return mDirty;
}

void IControl::OnGUIIdle() {}

void IControl::SetAuxParamValueFromPlug(int auxIdx, double value)
{
  AuxParam* aux = GetAuxParam(auxIdx);
  if (!std::isnan(value) && aux->mValue != value)
  {
    aux->mValue = value;
    SetDirty(false);
    mRedraw = true;
  }
}

void IControl::PromptUserInput()
{
  if (mParamIdx < 0 || mDisablePrompt) return;
  IParam* param = GetParam();
  if (param->GetNDisplayTexts() > 0)
  {
    GetGUI()->PromptUserInput(this, param, &mRect);
  }
  else
  {
    // A small entry field centred on the control.
    const int cx = static_cast<int>(mRect.MW());
    const int cy = static_cast<int>(mRect.MH());
    // The field is 40 by 16 pixels: a centre of (100, 50) gives 80, 42 to 120, 58.
    IRECT textRect(cx - 20, cy - 8, cx + 20, cy + 8);
    GetGUI()->PromptUserInput(this, param, &textRect);
  }
  mRedraw = true;
}

void IControl::PromptUserInput(IRECT* textRect)
{
  if (mParamIdx < 0 || mDisablePrompt) return;
  GetGUI()->PromptUserInput(this, GetParam(), textRect);
  mRedraw = true;
}

void IControl::AddAuxParam(int paramIdx)
{
  const int n = mAuxParams.GetSize();
  mAuxParams.Resize(n + 1);
  mAuxParams.Get()[n] = AuxParam{0.0, paramIdx};
}

AuxParam* IControl::GetAuxParam(int auxIdx)
{
  // The index is not checked; it must come from AuxParamIdx, after its -1 is ruled out, or lie
  // below the number of added entries.
  return mAuxParams.Get() + auxIdx;
}

int IControl::AuxParamIdx(int paramIdx)
{
  for (int i = 0; i < mAuxParams.GetSize(); ++i)
    if (mAuxParams.Get()[i].mParamIdx == paramIdx) return i;
  return -1;
}

void IControl::SetAllAuxParamsFromGUI()
{
  for (int i = 0; i < mAuxParams.GetSize(); ++i)
  {
    const AuxParam& aux = mAuxParams.Get()[i];
    mPlug->SetParameterFromGUI(aux.mParamIdx, aux.mValue);
  }
}

void IControl::Clamp(double lo, double hi)
{
  // Only the limits are stored; the current value is brought inside them by the next SetDirty.
  mClampLo = lo;
  mClampHi = hi;
}

void IControl::SetValDisplayControl(ITextControl* control)
{
  mValDisplayControl = control;
}

void IControl::SetNameDisplayControl(ITextControl* control)
{
  mNameDisplayControl = control;
}

IParam* IControl::GetParam() const
{
  return mParamIdx >= 0 ? mPlug->GetParam(mParamIdx) : nullptr;
}

IGraphics* IControl::GetGUI() const
{
  return mPlug->GetGUI();
}

void IControl::UpdateText(StrBuf* stored, const char* text)
{
  if (std::strcmp(stored->Get(), text) != 0)
  {
    SetDirty(false);
    stored->Set(text);
  }
}

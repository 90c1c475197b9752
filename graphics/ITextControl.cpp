/*
 * Draws a stored string through IGraphics::DrawIText. The caption reuses that path: its Draw first
 * rebuilds mStr from the parameter and then calls the base Draw.
 */
#include "graphics/ITextControl.h"

#include "core/IEffectBase.h"
#include "graphics/IGraphics.h"

ITextControl::ITextControl(IEffectBase* plug, IRECT rect, const IText* text, const char* str)
    : IControl(plug, rect), mStr(str)
{
  // The style is copied, so text must not be null, but the caller's record need not outlive the
  // control.
  mText = *text;
}

bool ITextControl::Draw(IGraphics* graphics)
{
  if (mStr.GetLength() == 0) return true;
  // DrawIText takes a non-const rectangle, so it gets a copy and mRect stays as it is.
  IRECT rect = mRect;
  return graphics->DrawIText(&mText, mStr.Get(), &rect);
}

void ITextControl::SetTextFromPlug(const char* str)
{
  UpdateText(&mStr, str);
}

ICaptionControl::ICaptionControl(IEffectBase* plug, IRECT rect, int paramIdx, const IText* text,
                                 bool showParamLabel)
    : ITextControl(plug, rect, text), mShowParamLabel(showParamLabel)
{
  mParamIdx = paramIdx;
}

bool ICaptionControl::Draw(IGraphics* graphics)
{
  if (const IParam* param = GetParam())
  {
    char display[MAX_PARAM_DISPLAY_LEN];
    param->GetDisplayForHost(param->GetValue(), false, display, true);
    // Rebuilt on each draw, so the caption follows the parameter without being told of changes;
    // without a parameter the previous text stays.
    mStr.Set(display);
    if (mShowParamLabel)
    {
      mStr.Append(" ");
      mStr.Append(param->GetLabelForHost());
    }
  }
  return ITextControl::Draw(graphics);
}

void ICaptionControl::OnMouseDown(int, int, IMouseMod*)
{
  GetGUI()->PromptUserInput(this, GetParam(), &mRect);
}

void ICaptionControl::OnMouseDblClick(int, int, IMouseMod*)
{
  GetGUI()->PromptUserInput(this, GetParam(), &mRect);
}

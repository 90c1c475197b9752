// IGraphics: construction, controls, bitmap loading, parameter values into controls, prompts
// and the drawing pass.
#include "graphics/IGraphics.h"

#include "core/IEffectBase.h"
#include "graphics/BitmapStorage.h"
#include "graphics/IBitmapControl.h"
#include "graphics/IControl.h"
#include "graphics/IPanelControl.h"
#include "graphics/IPopupMenu.h"

#include "ImagingKit/ImagingKit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Decoded bitmaps live once per process, shared by every editor, until unload.
static BitmapStorage s_bitmapCache;

IGraphics::IGraphics(IEffectBase* plug, int width, int height, int fps)
    : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : kDefaultFPS)
{
}

IGraphics::~IGraphics()
{
  mKeyCatcher.reset();
  mControls.Empty(true);
  mBackBuffer.reset();
  mScratchBitmap.reset();
}

// --- Controls ------------------------------------------------------------------------------------

void IGraphics::AttachBackground(int id, const char* name)
{
  IBitmap bitmap = LoadIBitmap(id, name, 1);
  // The control keeps its own IBitmap, so the local one may go out of scope; the pixels remain
  // with the cache. Inserting at 0 shifts the controls already attached, so indices returned
  // earlier by AttachControl no longer match.
  mControls.Insert(
      0, std::make_unique<IBitmapControl>(mPlug, 0, 0, -1, &bitmap, IChannelBlend::kBlendClobber));
}

void IGraphics::AttachPanelBackground(const IColor* color)
{
  mControls.Insert(0, std::make_unique<IPanelControl>(mPlug, IRECT(0, 0, mWidth, mHeight), color));
}

int IGraphics::AttachControl(IControl* control)
{
  // Owned from here, also when the list cannot grow.
  mControls.Add(std::unique_ptr<IControl>(control));
  return mControls.GetSize() - 1;
}

void IGraphics::AttachKeyCatcher(IControl* control)
{
  mKeyCatcher.reset(control);
}

IControl* IGraphics::GetControl(int idx) const
{
  return mControls.Get(idx);
}

int IGraphics::GetNControls() const
{
  return mControls.GetSize();
}

// --- Bitmaps -------------------------------------------------------------------------------------

IBitmap IGraphics::LoadIBitmap(int id, const char* name, int nStates, bool framesAreHorizontal)
{
  // The lookup uses the id alone: a later load of the same id under another name returns the
  // bitmap decoded first. The frame count and direction belong to the returned IBitmap, so they
  // may differ between loads that share pixels.
  KitBitmap* bitmap = s_bitmapCache.Find(id);
  if (!bitmap)
  {
    // Decoded without holding the cache's lock. A resource that cannot be decoded is cached as
    // a 0 by 0 bitmap: drawing it draws nothing, and later loads do not try to decode it again.
    bitmap = OSLoadBitmap(id, name);
    if (!bitmap) bitmap = std::make_unique<KitMemBitmap>(0, 0).release();
    s_bitmapCache.Add(bitmap, id);
  }
  return IBitmap(bitmap, bitmap->getWidth(), bitmap->getHeight(), nStates, framesAreHorizontal);
}

void IGraphics::RetainBitmap(IBitmap* bitmap)
{
  // The bitmap has no resource id, so it is filed under -1, and ReleaseBitmap finds it by its
  // pixel pointer instead.
  s_bitmapCache.Add(bitmap->mData, -1);
}

void IGraphics::ReleaseBitmap(IBitmap* bitmap)
{
  // Each IBitmap made from this one points at the same pixels, so no control may still draw it
  // after this call.
  s_bitmapCache.Remove(bitmap->mData);
}

void IGraphics::PrepDraw()
{
  // The back buffer takes the current mWidth and mHeight, so a change of size must be stored
  // before this runs.
  mBackBuffer = std::make_unique<KitSysBitmap>(mWidth, mHeight);
  mScratchBitmap = std::make_unique<KitMemBitmap>(0, 0, 4);
}

// --- Parameter values into controls ------------------------------------------------------------

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized)
{
  // Controls hold normalized values, so a plain value is converted once, before the loop hands it
  // out.
  if (!normalized) value = mPlug->GetParam(paramIdx)->GetNormalized(value);
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    IControl* control = mControls.Get(i);
    if (control->ParamIdx() == paramIdx) control->SetValueFromPlug(value);
    // A control can be bound to the parameter and also show it as an aux param, so both are tried.
    // AuxParamIdx returns the first match, so a parameter added twice to one control is updated in
    // its first entry only.
    const int auxIdx = control->AuxParamIdx(paramIdx);
    if (auxIdx >= 0) control->SetAuxParamValueFromPlug(auxIdx, value);
  }
}

void IGraphics::SetControlFromPlug(int controlIdx, double value)
{
  if (IControl* control = mControls.Get(controlIdx)) control->SetValueFromPlug(value);
}

void IGraphics::SetParameterFromGUI(int paramIdx, double value)
{
  // Each bound control whose value differs takes the new one and, through its SetDirty, sends it
  // on to the plug-in.
  for (int i = 0; i < mControls.GetSize(); ++i)
    if (mControls.Get(i)->ParamIdx() == paramIdx) mControls.Get(i)->SetValueFromUserInput(value);
}

void IGraphics::ClampControl(int paramIdx, double lo, double hi, bool normalized)
{
  if (!normalized)
  {
    // The limits are compared with normalized control values, so plain ones are converted first.
    IParam* param = mPlug->GetParam(paramIdx);
    lo = param->GetNormalized(lo);
    hi = param->GetNormalized(hi);
  }
  for (int i = 0; i < mControls.GetSize(); ++i)
    if (mControls.Get(i)->ParamIdx() == paramIdx) mControls.Get(i)->Clamp(lo, hi);
}

void IGraphics::HideControl(int paramIdx, bool hide)
{
  for (int i = 0; i < mControls.GetSize(); ++i)
    if (mControls.Get(i)->ParamIdx() == paramIdx) mControls.Get(i)->Hide(hide);
}

void IGraphics::GrayOutControl(int paramIdx, bool gray)
{
  for (int i = 0; i < mControls.GetSize(); ++i)
    if (mControls.Get(i)->ParamIdx() == paramIdx) mControls.Get(i)->GrayOut(gray);
}

void IGraphics::SetAllControlsDirty()
{
  for (int i = 0; i < mControls.GetSize(); ++i)
    mControls.Get(i)->SetDirty(false);
}

void IGraphics::SetStrictDrawing(bool strict)
{
  mStrictDrawing = strict;
  // The two modes choose differently what to repaint, so the first pass after a switch starts with
  // every control dirty.
  SetAllControlsDirty();
}

void IGraphics::OnGUIIdle()
{
  for (int i = 0; i < mControls.GetSize(); ++i)
    mControls.Get(i)->OnGUIIdle();
}

void IGraphics::AssignParamNameToolTips()
{
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    IControl* control = mControls.Get(i);
    if (control->ParamIdx() >= 0)
      control->SetTooltip(mPlug->GetParam(control->ParamIdx())->GetNameForHost());
  }
}

// --- Prompts -------------------------------------------------------------------------------------

void IGraphics::PromptUserInput(IControl* control, IParam* param, IRECT* textRect)
{
  if (!control || !param || !textRect) return;

  const auto type = param->Type();
  const int nTexts = param->GetNDisplayTexts();
  char current[MAX_PARAM_DISPLAY_LEN];
  // A boolean without display texts has nothing to list in a menu, so it takes the text entry
  // below.
  if (type == IParam::kParamEnum || (type == IParam::kParamBool && nTexts > 0))
  {
    param->GetDisplayForHost(param->GetValue(), false, current, true);
    IPopupMenu menu;
    for (int i = 0; i < nTexts; ++i)
    {
      const char* text = param->GetDisplayText(i);
      menu.AddItem(text, -1,
                   std::strcmp(text, current) == 0 ? IPopupMenuItem::kChecked
                                                   : IPopupMenuItem::kNoFlags);
    }
    // The menu is modal, so the local object lives until the choice has been read. The item's
    // position is used as the parameter's plain value: choosing the third item passes 2 to
    // GetNormalized. A null result leaves the parameter untouched.
    if (IPopupMenu* chosen = CreateIPopupMenu(&menu, textRect))
      control->SetValueFromUserInput(param->GetNormalized(chosen->GetChosenItemIdx()));
  }
  else
  {
    param->GetDisplayForHost(param->GetValue(), false, current, false);
    CreateTextEntry(control, control->GetText(), textRect, current, param);
  }
}

void IGraphics::SetFromStringAfterPrompt(IControl* control, IParam* param, const char* text)
{
  if (!param) return;

  double value = 0.0;
  const auto type = param->Type();
  if (type == IParam::kParamBool || type == IParam::kParamEnum)
  {
    int mapped = 0;
    param->MapDisplayText(text, &mapped);
    value = mapped;
  }
  else
  {
    // Text that is not a finite number reads as 0: a NaN or infinity would otherwise reach the
    // control's value and its frame arithmetic.
    value = std::strtod(text, nullptr);
    // strtod reads the leading number and ignores what follows, so "3.5 dB" gives 3.5 and "abc"
    // gives 0.
    if (!std::isfinite(value)) value = 0.0;
    // The user types the value as displayed, so the sign is turned back for a parameter shown
    // negated: a typed 6 becomes -6.
    if (param->GetNegateDisplay()) value = -value;
  }
  control->SetValueFromUserInput(param->GetNormalized(value));
}

// --- Drawing pass --------------------------------------------------------------------------------

bool IGraphics::IsDirty(IRECT* rect)
{
  bool dirty = false;
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    IControl* control = mControls.Get(i);
    // The loop does not stop at the first dirty control, because rect has to cover them all.
    // Hidden controls count too: one that was just hidden must have its area repainted.
    if (control->IsDirty())
    {
      *rect = rect->Union(control->GetRECT());
      dirty = true;
    }
  }
  return dirty;
}

bool IGraphics::Draw(IRECT* rect)
{
  // With no controls the back buffer is not copied to the screen, and DrawNonStrict can rely on
  // index 0 being present.
  if (mControls.GetSize() == 0) return true;
  if (mStrictDrawing)
    DrawStrict(rect);
  else
    DrawNonStrict();
  return DrawScreen(rect);
}

void IGraphics::DrawStrict(IRECT* rect)
{
  // Set before any control draws, since bitmap operations clip to it.
  mDrawArea = *rect;
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    IControl* control = mControls.Get(i);
    if (!control->IsHidden() && rect->Intersects(control->GetRECT())) control->Draw(this);
    // Hidden controls are cleaned as well; otherwise one would stay dirty and keep asking for
    // repaints.
    control->SetClean();
  }
}

void IGraphics::DrawNonStrict()
{
  IControl* background = mControls.Get(0);
  // A dirty background covers everything above it when drawn, so all visible controls are drawn
  // again in index order. The background itself is drawn even when hidden.
  if (background->IsDirty())
  {
    mDrawArea = *background->GetRECT();
    for (int i = 0; i < mControls.GetSize(); ++i)
    {
      IControl* control = mControls.Get(i);
      if (i == 0 || !control->IsHidden())
      {
        control->Draw(this);
        control->SetClean();
      }
    }
    return;
  }

  // The background is clean here, so the search for dirty controls starts at index 1.
  for (int j = 1; j < mControls.GetSize(); ++j)
  {
    IControl* dirty = mControls.Get(j);
    if (!dirty->IsDirty()) continue;
    mDrawArea = *dirty->GetRECT();
    // Everything overlapping the dirty control is redrawn from the bottom up: the background wipes
    // its old picture, and controls above it stay on top. If 2 is dirty and overlaps 0 and 3, the
    // order is 0, 2, 3. A hidden dirty control is left out, which erases it.
    for (int k = 0; k < mControls.GetSize(); ++k)
    {
      IControl* control = mControls.Get(k);
      if (!control->IsHidden() && (k == j || control->GetRECT()->Intersects(&mDrawArea)))
        control->Draw(this);
    }
    // Only the control this round was for is cleaned. A dirty neighbour was drawn clipped to this
    // area, so it still needs a round of its own.
    dirty->SetClean();
  }
}

// --- Virtual operations with a body here ---------------------------------------------------------

void IGraphics::Resize(int width, int height)
{
  // The size comes first because PrepDraw reads it for the new back buffer.
  mWidth = width;
  mHeight = height;
  // The capture is an index into mControls, so it is given up while the control it refers to still
  // exists.
  ReleaseMouseCapture();
  mControls.Empty(true);
  mBackBuffer.reset();
  mScratchBitmap.reset();
  PrepDraw();
  // The plug-in is asked last, when the new size and bitmaps are in place. The control list is
  // empty at this point, but the key catcher is kept.
  mPlug->ResizeGraphics(width, height);
}

bool IGraphics::WindowIsOpen()
{
  return GetWindow() != nullptr;
}

const char* IGraphics::GetGUIAPI()
{
  return "";
}

void* IGraphics::OpenWindow(void*, void*, short, short)
{
  return nullptr;
}

void IGraphics::AttachSubWindow(void*) {}

void IGraphics::RemoveSubWindow() {}

void IGraphics::HideMouseCursor() {}

void IGraphics::ShowMouseCursor() {}

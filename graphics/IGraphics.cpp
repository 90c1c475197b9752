/*
 * Keeps an editor's controls in one ordered list and runs parameter values, mouse and key events
 * and redraws through it. Values from the plug-in are normalized and handed to the controls bound
 * to that parameter; a mouse press picks the topmost control, whose index stays in mCaptureIdx
 * until the release. IsDirty gathers the area to repaint, Draw has the controls paint into
 * mBackBuffer through the drawing operations here, and DrawScreen then shows the result. PrepDraw
 * must have made the back buffer before anything is drawn. Bitmaps and fonts come from two static
 * caches that all contexts in the process share.
 */
#include "graphics/IGraphics.h"

#include "core/IEffectBase.h"
#include "graphics/BitmapStorage.h"
#include "graphics/FontStorage.h"
#include "graphics/IBitmapControl.h"
#include "graphics/IControl.h"
#include "graphics/IPanelControl.h"
#include "graphics/IPopupMenu.h"
#include "graphics/KitBridge.h"

#include "ImagingKit/ImagingKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

// Decoded bitmaps and fonts live once per process, shared by every editor, until unload.
static BitmapStorage s_bitmapCache;
static FontStorage s_fontCache;

IGraphics::IGraphics(IEffectBase* plug, int width, int height, int fps)
    : mPlug(plug), mWidth(width), mHeight(height), mFPS(fps > 0 ? fps : kDefaultFPS)
{
}

IGraphics::~IGraphics()
{
  // The order is spelled out because members are otherwise destroyed in reverse order of
  // declaration, which would put the bitmaps before the control list. Here the controls go while
  // both bitmaps still exist.
  mKeyCatcher.reset();
  mControls.Empty(true);
  mBackBuffer.reset();
  mScratchBitmap.reset();
}

// --- Controls ------------------------------------------------------------------------------------

void IGraphics::AttachBackground(int id, const char* name)
{
  // Loaded as a single frame. The control gets parameter index -1, so it is bound to no parameter
  // and a press on it reports no gesture to the host.
  IBitmap bitmap = LoadIBitmap(id, name, 1);
  mControls.Insert(0, new IBitmapControl(mPlug, 0, 0, -1, &bitmap, IChannelBlend::kBlendClobber));
}

void IGraphics::AttachPanelBackground(const IColor* color)
{
  mControls.Insert(0, new IPanelControl(mPlug, IRECT(0, 0, mWidth, mHeight), color));
}

int IGraphics::AttachControl(IControl* control)
{
  mControls.Add(control);
  return mControls.GetSize() - 1;
}

void IGraphics::AttachKeyCatcher(IControl* control)
{
  // Deletes the catcher attached before, if there was one; passing null leaves the context without
  // a catcher.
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
  // The id alone is the key. The name matters only for the first load of an id, when the resource
  // has to be decoded.
  KitBitmap* bitmap = s_bitmapCache.Find(id);
  if (!bitmap)
  {
    // Decoded without holding the cache's lock. A resource that cannot be decoded is cached as
    // a 0 by 0 bitmap: drawing it draws nothing, and later loads do not try to decode it again.
    bitmap = OSLoadBitmap(id, name);
    if (!bitmap) bitmap = new KitMemBitmap(0, 0);
    s_bitmapCache.Add(bitmap, id);
  }
  // The frame count and direction belong to the returned handle, not to the cached pixels, so one
  // resource can be loaded with different frame layouts.
  return IBitmap(bitmap, bitmap->getWidth(), bitmap->getHeight(), nStates, framesAreHorizontal);
}

void IGraphics::RetainBitmap(IBitmap* bitmap)
{
  // Bitmaps made at run time have no resource id, so they are filed under -1. The cache owns the
  // pixels from here on, and the caller must not delete them.
  s_bitmapCache.Add(bitmap->mData, -1);
}

void IGraphics::ReleaseBitmap(IBitmap* bitmap)
{
  s_bitmapCache.Remove(bitmap->mData);
}

void IGraphics::PrepDraw()
{
  // Replaces both bitmaps, so pointers obtained earlier from GetBits or GetDrawBitmap are dead
  // after this call.
  mBackBuffer = std::make_unique<KitSysBitmap>(mWidth, mHeight);
  mScratchBitmap = std::make_unique<KitMemBitmap>(0, 0, 4);
}

// --- Parameter values into controls ------------------------------------------------------------

void IGraphics::SetParameterFromPlug(int paramIdx, double value, bool normalized)
{
  // Controls work with normalized values, so a plain value is converted once, before the loop.
  if (!normalized) value = mPlug->GetParam(paramIdx)->GetNormalized(value);
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    // The loop runs to the end because several controls may show the same parameter. The two tests
    // are independent: a control can take the value as its main parameter, as an auxiliary one, or
    // as both. A negative auxiliary index means that the control does not show the parameter that
    // way.
    IControl* control = mControls.Get(i);
    if (control->ParamIdx() == paramIdx) control->SetValueFromPlug(value);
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
  // Takes the user input path, unlike SetParameterFromPlug, so the controls treat the value as if
  // it had been entered by hand. The value must already be normalized.
  for (int i = 0; i < mControls.GetSize(); ++i)
    if (mControls.Get(i)->ParamIdx() == paramIdx) mControls.Get(i)->SetValueFromUserInput(value);
}

void IGraphics::ClampControl(int paramIdx, double lo, double hi, bool normalized)
{
  if (!normalized)
  {
    // Both limits are converted with the parameter's own mapping, since Clamp is applied to the
    // normalized value that the control holds.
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
  // The false argument keeps this a pure repaint request; with true each control would also send
  // its value to the plug-in.
  for (int i = 0; i < mControls.GetSize(); ++i)
    mControls.Get(i)->SetDirty(false);
}

void IGraphics::SetStrictDrawing(bool strict)
{
  mStrictDrawing = strict;
  // Both modes draw only part of the editor in a pass, so everything is marked dirty to give the
  // new mode a full repaint to start from.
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
    // Unbound controls have a negative index, which must not reach GetParam; they keep the tooltip
    // they had.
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
  char current[32];
  // A boolean without display texts has nothing to list in a menu, so it falls through to the text
  // entry. An enumerated parameter gets the menu in either case.
  if (type == IParam::kParamEnum || (type == IParam::kParamBool && nTexts > 0))
  {
    // The current value is fetched as text because the menu entry to be checked is found by
    // comparing strings.
    param->GetDisplayForHost(param->GetValue(), false, current, true);
    IPopupMenu menu;
    for (int i = 0; i < nTexts; ++i)
    {
      const char* text = param->GetDisplayText(i);
      menu.AddItem(text, -1,
                   std::strcmp(text, current) == 0 ? IPopupMenuItem::kChecked
                                                   : IPopupMenuItem::kNoFlags);
    }
    // The position in the menu serves as the parameter's value: picking the third entry passes
    // GetNormalized(2) to the control. A null result means that nothing was chosen, and the
    // control keeps its value. The menu is a local object, so the chosen item has to be read
    // before this block ends.
    if (IPopupMenu* chosen = CreateIPopupMenu(&menu, textRect))
      control->SetValueFromUserInput(param->GetNormalized(chosen->GetChosenItemIdx()));
  }
  else
  {
    param->GetDisplayForHost(param->GetValue(), false, current, false);
    // Only opens the entry field. The value is set later, when the typed text arrives in
    // SetFromStringAfterPrompt.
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
    // Starts at 0, which is the value used if MapDisplayText does not write to it.
    int mapped = 0;
    param->MapDisplayText(text, &mapped);
    value = mapped;
  }
  else
  {
    // Text that is not a finite number reads as 0: a NaN or infinity would otherwise reach the
    // control's value and its frame arithmetic.
    value = std::strtod(text, nullptr);
    // strtod reads the leading number and ignores the rest: "12 dB" gives 12 and "abc" gives 0. It
    // also accepts "inf" and "nan", and turns "1e999" into infinity; those are the cases caught
    // here.
    if (!std::isfinite(value)) value = 0.0;
    // The user types what the display shows, so the sign is turned back: with a negated display,
    // typing 6 stores -6.
    if (param->GetNegateDisplay()) value = -value;
  }
  control->SetValueFromUserInput(param->GetNormalized(value));
}

// --- Drawing pass --------------------------------------------------------------------------------

bool IGraphics::IsDirty(IRECT* rect)
{
  bool dirty = false;
  // No early exit at the first dirty control: the rectangle has to cover them all. Asking can also
  // change a control, as IFileSelectorControl::IsDirty drops its finished state when it answers.
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    IControl* control = mControls.Get(i);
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
  // Without controls nothing is painted and DrawScreen is not called. This also guards
  // DrawNonStrict, which uses the control at index 0 without a check.
  if (mControls.GetSize() == 0) return true;
  if (mStrictDrawing)
    DrawStrict(rect);
  else
    DrawNonStrict();
  return DrawScreen(rect);
}

void IGraphics::DrawStrict(IRECT* rect)
{
  // Set before any control draws, because BlitClipped cuts every bitmap to this area.
  mDrawArea = *rect;
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    IControl* control = mControls.Get(i);
    if (!control->IsHidden() && rect->Intersects(control->GetRECT())) control->Draw(this);
    // Hidden controls are cleaned as well; otherwise they would stay dirty and IsDirty would ask
    // for a repaint on every call.
    control->SetClean();
  }
}

void IGraphics::DrawNonStrict()
{
  IControl* background = mControls.Get(0);
  // Repainting the background covers everything above it, so in this case all visible controls are
  // drawn again in index order, and no further pass is needed. Index 0 is drawn even when hidden.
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

  // Index 0 is known to be clean here, so the search for dirty controls starts at 1. Each one gets
  // its own small pass, limited to its rectangle.
  for (int j = 1; j < mControls.GetSize(); ++j)
  {
    IControl* dirty = mControls.Get(j);
    if (!dirty->IsDirty()) continue;
    mDrawArea = *dirty->GetRECT();
    // Runs from the background up, so the old image is painted over first and overlapping
    // neighbours keep their stacking order. A hidden dirty control is not drawn itself, but what
    // lies beneath it is, which removes it from the picture.
    for (int k = 0; k < mControls.GetSize(); ++k)
    {
      IControl* control = mControls.Get(k);
      if (!control->IsHidden() && (k == j || control->GetRECT()->Intersects(&mDrawArea)))
        control->Draw(this);
    }
    // Only the control this pass was made for is cleaned. A neighbour that was drawn here may be
    // dirty outside this area and still needs its own pass.
    dirty->SetClean();
  }
}

// --- Input dispatch ------------------------------------------------------------------------------

int IGraphics::GetMouseControlIdx(int x, int y, bool mouseOver)
{
  // While a button is held, the captured control gets the events even when the pointer has left
  // it, so a drag does not jump to a neighbour.
  if (mCaptureIdx >= 0) return mCaptureIdx;
  for (int i = mControls.GetSize() - 1; i >= 0; --i)
  {
    IControl* control = mControls.Get(i);
    // A grayed control can be found for hovering if it asks for that, but never for a press, the
    // wheel or a key.
    const bool eligible = !control->IsGrayed() || (mouseOver && control->GetMOWhenGrayed());
    if (!control->IsHidden() && eligible && control->IsHit(x, y)) return i;
  }
  return -1;
}

void IGraphics::ReleaseMouseCapture()
{
  mCaptureIdx = -1;
  mLastMouseX = -1;
  mLastMouseY = -1;
}

void IGraphics::OnMouseDown(int x, int y, IMouseMod* mod)
{
  // A capture left from an earlier press would make the lookup below return the old control
  // without a hit test.
  ReleaseMouseCapture();
  const int idx = GetMouseControlIdx(x, y);
  if (idx < 0) return;
  mCaptureIdx = idx;
  mLastMouseX = x;
  mLastMouseY = y;
  IControl* control = mControls.Get(idx);
  // The host is told before the control acts, so value changes made inside the control's
  // OnMouseDown already belong to the gesture.
  if (control->ParamIdx() >= 0) mPlug->BeginInformHostOfParamChange(control->ParamIdx());
  control->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(int x, int y, IMouseMod* mod)
{
  // Looked up before the capture is dropped, so the control that took the press also gets the
  // release, wherever the pointer is.
  const int idx = GetMouseControlIdx(x, y);
  ReleaseMouseCapture();
  if (idx < 0) return;
  IControl* control = mControls.Get(idx);
  control->OnMouseUp(x, y, mod);
  // Comes after the control's own handler, so a last value change made on release still falls
  // inside the gesture.
  if (control->ParamIdx() >= 0) mPlug->EndInformHostOfParamChange(control->ParamIdx());
}

void IGraphics::OnMouseDrag(int x, int y, IMouseMod* mod)
{
  if (mCaptureIdx < 0) return;
  // Movement is measured from the previous event, not from the press: after x = 100, events at 103
  // and 108 send 3 and then 5. An event without movement is dropped.
  const int dX = x - mLastMouseX;
  const int dY = y - mLastMouseY;
  if (dX == 0 && dY == 0) return;
  mLastMouseX = x;
  mLastMouseY = y;
  mControls.Get(mCaptureIdx)->OnMouseDrag(x, y, dX, dY, mod);
}

bool IGraphics::OnMouseDblClick(int x, int y, IMouseMod* mod)
{
  ReleaseMouseCapture();
  const int idx = GetMouseControlIdx(x, y);
  if (idx < 0) return false;
  IControl* control = mControls.Get(idx);
  // A control that wants fast clicks as plain presses is captured as in OnMouseDown, so that a
  // drag can follow. The result is true only in this case.
  if (control->MouseDblAsSingleClick())
  {
    mCaptureIdx = idx;
    mLastMouseX = x;
    mLastMouseY = y;
    control->OnMouseDown(x, y, mod);
    return true;
  }
  control->OnMouseDblClick(x, y, mod);
  return false;
}

void IGraphics::OnMouseWheel(int x, int y, IMouseMod* mod, int delta)
{
  const int idx = GetMouseControlIdx(x, y);
  if (idx >= 0) mControls.Get(idx)->OnMouseWheel(x, y, mod, delta);
}

bool IGraphics::OnMouseOver(int x, int y, IMouseMod* mod)
{
  if (!mHoverEnabled) return false;
  const int idx = GetMouseControlIdx(x, y, true);
  if (idx >= 0)
  {
    mLastMouseX = x;
    mLastMouseY = y;
    mControls.Get(idx)->OnMouseOver(x, y, mod);
    // The newly entered control hears of the pointer before the one it left does. mHoverIdx
    // changes last, since it still names the old control here.
    if (mHoverIdx >= 0 && mHoverIdx != idx) mControls.Get(mHoverIdx)->OnMouseOut();
    mHoverIdx = idx;
  }
  return true;
}

void IGraphics::OnMouseOut()
{
  // Every control is told, not just the one in mHoverIdx, so none can be left showing a hover
  // state.
  for (int i = 0; i < mControls.GetSize(); ++i)
    mControls.Get(i)->OnMouseOut();
  mHoverIdx = -1;
}

bool IGraphics::OnKeyDown(int x, int y, int key)
{
  const int idx = GetMouseControlIdx(x, y);
  // Index 0 is treated as empty space, so keys pressed over it go to the key catcher. For other
  // controls the answer is final: the catcher is not tried after a control returns false.
  if (idx > 0) return mControls.Get(idx)->OnKeyDown(x, y, key);
  return mKeyCatcher ? mKeyCatcher->OnKeyDown(x, y, key) : false;
}

int IGraphics::GetParamIdxForPTAutomation(int x, int y)
{
  const int idx = GetMouseControlIdx(x, y);
  mLastClickedParam = idx > 0 ? mControls.Get(idx)->ParamIdx() : -1;
  return mLastClickedParam;
}

int IGraphics::GetLastClickedParamForPTAutomation()
{
  // Reading clears the stored index, so a second call without a new lookup in between returns -1.
  const int param = mLastClickedParam;
  mLastClickedParam = -1;
  return param;
}

// --- Bitmap operations ---------------------------------------------------------------------------

void IGraphics::BlitClipped(const KitBitmap* src, const IRECT* dest, int srcX, int srcY,
                            const IChannelBlend* blend)
{
  // Clipping moves the source origin by the amount cut from the top and left. With dest->L = 10, a
  // draw area starting at 25 and srcX = 0, copying starts at source column 0 + 25 - 10 = 15.
  const IRECT r = dest->Intersect(&mDrawArea);
  if (r.Empty()) return;
  KitBlit(mBackBuffer.get(), src, r.L, r.T, srcX + r.L - dest->L, srcY + r.T - dest->T, r.W(),
          r.H(), KitAlpha(blend), KitMode(blend));
}

bool IGraphics::DrawBitmap(IBitmap* bitmap, const IRECT* dest, int srcX, int srcY,
                           const IChannelBlend* blend)
{
  BlitClipped(bitmap->mData, dest, srcX, srcY, blend);
  return true;
}

bool IGraphics::DrawBitmap(IBitmap* bitmap, const IRECT* dest, int frame,
                           const IChannelBlend* blend)
{
  // The frames lie in one strip, so a frame is chosen by shifting the source along x or y. The
  // size of dest decides how much of the strip is copied.
  const int offset = bitmap->FrameOffset(frame);
  if (bitmap->mFramesAreHorizontal) return DrawBitmap(bitmap, dest, offset, 0, blend);
  return DrawBitmap(bitmap, dest, 0, offset, blend);
}

bool IGraphics::DrawRotatedBitmap(IBitmap* bitmap, int centreX, int centreY, double angle,
                                  int yOffsetZeroDeg, const IChannelBlend* blend)
{
  // Integer halves place the top left corner: a bitmap 41 wide centred on 100 starts at 100 - 20 =
  // 80.
  const int w = bitmap->W;
  const int h = bitmap->H;
  KitRotatedBlit(mBackBuffer.get(), bitmap->mData, centreX - w / 2, centreY - h / 2, w, h, 0.0f,
                 0.0f, static_cast<float>(w), static_cast<float>(h), static_cast<float>(angle),
                 false, KitAlpha(blend), KitMode(blend) | KIT_BLIT_FILTER_BILINEAR, 0.0f,
                 static_cast<float>(yOffsetZeroDeg));
  return true;
}

bool IGraphics::DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y,
                                double angle, const IChannelBlend* blend)
{
  if (!mScratchBitmap) mScratchBitmap = std::make_unique<KitMemBitmap>();
  const int w = base->W;
  const int h = base->H;
  const float radians = static_cast<float>(angle * std::numbers::pi / 180.0);
  // An odd width has no pixel boundary at its centre; shift the rotation half a pixel onto one.
  const float xCentre = (w % 2) ? -0.5f : 0.0f;

  // The layers are combined in the scratch bitmap because the pixels of base may be shared through
  // the cache and must stay as loaded.
  KitMemBitmap* scratch = mScratchBitmap.get();
  KitCopy(scratch, base->mData);
  KitClearRect(scratch, 0, 0, w, h, KitPackPixel(0, 255, 255, 255), 0);
  KitRotatedBlit(scratch, mask->mData, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                 static_cast<float>(h), radians, true, 1.0f,
                 KIT_BLIT_MODE_ADD | KIT_BLIT_USE_ALPHA | KIT_BLIT_FILTER_BILINEAR, xCentre, 0.0f);
  // Uses the same angle and centre shift as the mask, so that the two layers stay aligned.
  KitRotatedBlit(scratch, top->mData, 0, 0, w, h, 0.0f, 0.0f, static_cast<float>(w),
                 static_cast<float>(h), radians, true, 1.0f,
                 KIT_BLIT_MODE_COPY | KIT_BLIT_USE_ALPHA | KIT_BLIT_FILTER_BILINEAR, xCentre, 0.0f);

  const IRECT dest(x, y, x + w, y + h);
  BlitClipped(scratch, &dest, 0, 0, blend);
  return true;
}

IBitmap IGraphics::ScaleBitmap(IBitmap* bitmap, int width, int height)
{
  auto scaled = std::make_unique<KitMemBitmap>(width, height);
  KitScaledBlit(scaled.get(), bitmap->mData, 0, 0, width, height, 0.0f, 0.0f,
                static_cast<float>(bitmap->W), static_cast<float>(bitmap->H), 1.0f,
                KIT_BLIT_MODE_COPY | KIT_BLIT_FILTER_BILINEAR);
  // The unique_ptr gives up the pixels only once the blit is done, and RetainBitmap then makes the
  // cache their owner. The frame count is carried over, as the strip is scaled as a whole.
  IBitmap result(scaled.release(), width, height, bitmap->N);
  RetainBitmap(&result);
  return result;
}

IBitmap IGraphics::CropBitmap(IBitmap* bitmap, const IRECT* rect)
{
  const int w = rect->W();
  const int h = rect->H();
  auto cropped = std::make_unique<KitMemBitmap>(w, h);
  KitBlit(cropped.get(), bitmap->mData, 0, 0, rect->L, rect->T, w, h, 1.0f, KIT_BLIT_MODE_COPY);
  IBitmap result(cropped.release(), w, h, bitmap->N);
  RetainBitmap(&result);
  return result;
}

// --- Primitives ----------------------------------------------------------------------------------

bool IGraphics::DrawPoint(const IColor* color, float x, float y, const IChannelBlend* blend, bool)
{
  // Adding 0.5 before the cast rounds to the nearest pixel for positive coordinates: 2.6 becomes
  // 3. The last parameter has no effect.
  KitPutPixel(mBackBuffer.get(), static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f),
              color->ToPixel(), KitAlpha(blend), KitMode(blend));
  return true;
}

bool IGraphics::ForcePixel(const IColor* color, int x, int y)
{
  // Rows are getRowSpan() pixels apart, which may be more than the width, so the span and not
  // mWidth gives the row offset. No bounds check or blending takes place.
  mBackBuffer->getBits()[y * mBackBuffer->getRowSpan() + x] = color->ToPixel();
  return true;
}

IColor IGraphics::GetPoint(int x, int y)
{
  return IColor::FromPixel(KitGetPixel(mBackBuffer.get(), x, y));
}

std::uint32_t* IGraphics::GetBits()
{
  // Rows must be stepped with the bitmap's row span. The pointer holds until PrepDraw or Resize
  // replaces the back buffer.
  return mBackBuffer->getBits();
}

bool IGraphics::DrawLine(const IColor* color, float x1, float y1, float x2, float y2,
                         const IChannelBlend* blend, bool antiAlias)
{
  // Coordinates are cut to whole pixels, not rounded, even with anti-aliasing: 10.9 becomes 10.
  KitLine(mBackBuffer.get(), static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
          static_cast<int>(y2), color->ToPixel(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawRadialLine(const IColor* color, float cx, float cy, float angle, float rMin,
                               float rMax, const IChannelBlend* blend, bool antiAlias)
{
  const float s = std::sin(angle);
  const float c = std::cos(angle);
  // Since y grows downwards, the cosine is subtracted. Angle 0 gives a line from (cx, cy - rMin)
  // up to (cx, cy - rMax), and pi / 2 gives one to the right.
  return DrawLine(color, cx + s * rMin, cy - c * rMin, cx + s * rMax, cy - c * rMax, blend,
                  antiAlias);
}

bool IGraphics::DrawArc(const IColor* color, float cx, float cy, float r, float minAngle,
                        float maxAngle, const IChannelBlend* blend, bool antiAlias)
{
  KitArc(mBackBuffer.get(), cx, cy, r, minAngle, maxAngle, color->ToPixel(), KitAlpha(blend),
         KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawCircle(const IColor* color, float cx, float cy, float r,
                           const IChannelBlend* blend, bool antiAlias)
{
  KitCircle(mBackBuffer.get(), cx, cy, r, color->ToPixel(), KitAlpha(blend), KitMode(blend),
            antiAlias);
  return true;
}

bool IGraphics::FillCircle(const IColor* color, int cx, int cy, float r, const IChannelBlend* blend,
                           bool antiAlias)
{
  KitFillCircle(mBackBuffer.get(), static_cast<float>(cx), static_cast<float>(cy), r,
                color->ToPixel(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::DrawRect(const IColor* color, const IRECT* rect)
{
  KitBitmap* bb = mBackBuffer.get();
  const KitPixel pixel = color->ToPixel();
  KitLine(bb, rect->L, rect->T, rect->R, rect->T, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  KitLine(bb, rect->L, rect->B, rect->R, rect->B, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  KitLine(bb, rect->L, rect->T, rect->L, rect->B, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  KitLine(bb, rect->R, rect->T, rect->R, rect->B, pixel, 1.0f, KIT_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::FillIRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend)
{
  KitFillRect(mBackBuffer.get(), rect->L, rect->T, rect->W(), rect->H(), color->ToPixel(),
              KitAlpha(blend), KitMode(blend));
  return true;
}

bool IGraphics::RoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                          int cornerRadius, bool antiAlias)
{
  KitRoundRect(mBackBuffer.get(), static_cast<float>(rect->L), static_cast<float>(rect->T),
               static_cast<float>(rect->W()), static_cast<float>(rect->H()), cornerRadius,
               color->ToPixel(), KitAlpha(blend), KitMode(blend), antiAlias);
  return true;
}

bool IGraphics::FillRoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                              int cornerRadius, bool antiAlias)
{
  KitBitmap* bb = mBackBuffer.get();
  const KitPixel pixel = color->ToPixel();
  const float alpha = KitAlpha(blend);
  const int mode = KitMode(blend);
  const int l = rect->L, t = rect->T, w = rect->W(), h = rect->H(), r = cornerRadius;

  // Three rectangles leave out the corner squares: a middle part of full height and a strip on
  // each side between the corners. For 100 by 40 at the origin with radius 8, the middle is 84 by
  // 40 at x = 8 and each strip is 8 by 24 at y = 8.
  KitFillRect(bb, l + r, t, w - 2 * r, h, pixel, alpha, mode);
  KitFillRect(bb, l, t + r, r, h - 2 * r, pixel, alpha, mode);
  KitFillRect(bb, rect->R - r, t + r, r, h - 2 * r, pixel, alpha, mode);

  const auto corner = [&](int cx, int cy)
  {
    KitFillCircle(bb, static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), pixel,
                  alpha, mode, antiAlias);
  };
  // The left and top centres lie r from the edge, the right and bottom ones r + 1 from the
  // exclusive edge, i.e. r from the last pixel.
  corner(l + r, t + r);
  corner(l + w - r - 1, t + h - r - 1);
  corner(l + w - r - 1, t + r);
  corner(l + r, t + h - r - 1);
  return true;
}

bool IGraphics::FillTriangle(const IColor* color, int x1, int y1, int x2, int y2, int x3, int y3,
                             const IChannelBlend* blend)
{
  KitFillTriangle(mBackBuffer.get(), x1, y1, x2, y2, x3, y3, color->ToPixel(), KitAlpha(blend),
                  KitMode(blend));
  return true;
}

bool IGraphics::FillIConvexPolygon(const IColor* color, int* xs, int* ys, int count,
                                   const IChannelBlend* blend)
{
  KitFillConvexPolygon(mBackBuffer.get(), xs, ys, count, color->ToPixel(), KitAlpha(blend),
                       KitMode(blend));
  return true;
}

bool IGraphics::DrawVerticalLine(const IColor* color, int x, int y1, int y2)
{
  KitLine(mBackBuffer.get(), x, y1, x, y2, color->ToPixel(), 1.0f, KIT_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::DrawHorizontalLine(const IColor* color, int y, int x1, int x2)
{
  KitLine(mBackBuffer.get(), x1, y, x2, y, color->ToPixel(), 1.0f, KIT_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::DrawVerticalLine(const IColor* color, const IRECT* rect, float position)
{
  position = std::clamp(position, 0.0f, 1.0f);
  // With L = 10, a width of 200 and position 0.25, x is 10 + 50 = 60.
  const int x = rect->L + static_cast<int>(static_cast<float>(rect->W()) * position);
  return DrawVerticalLine(color, x, rect->T, rect->B);
}

bool IGraphics::DrawHorizontalLine(const IColor* color, const IRECT* rect, float position)
{
  position = std::clamp(position, 0.0f, 1.0f);
  // Measured up from the bottom edge: with B = 100, a height of 80 and position 0.25, y is 100 -
  // 20 = 80.
  const int y = rect->B - static_cast<int>(static_cast<float>(rect->H()) * position);
  return DrawHorizontalLine(color, y, rect->L, rect->R);
}

// --- Text ----------------------------------------------------------------------------------------

bool IGraphics::DrawIText(IText* text, const char* str, IRECT* rect, bool measure)
{
  // Empty text counts as success and leaves rect as it was, also when measuring.
  if (!str || !*str) return true;
  KitFont* font = text->mCachedFont ? text->mCachedFont : CacheFont(text);
  if (!font) return false;

  // Fonts are shared between styles of one key, so the colour is set on every call.
  font->SetTextColor(text->mColor.ToPixel());
  int format = KIT_DT_NOCLIP;
  if (text->mColor.A < 255) format |= KIT_DT_USEFGALPHA;
  if (text->mAlign == IText::kAlignCenter)
    format |= KIT_DT_CENTER;
  else if (text->mAlign != IText::kAlignNear)
    format |= KIT_DT_RIGHT;

  if (!measure)
  {
    RECT r{rect->L, rect->T, rect->R, rect->B};
    font->DrawText(mBackBuffer.get(), str, -1, &r, format);
    return true;
  }

  // Measuring starts from an empty rectangle, so only the size of the result is used; the position
  // comes from the caller's rect and the alignment below.
  RECT extent{};
  font->DrawText(mBackBuffer.get(), str, -1, &extent, format | KIT_DT_CALCRECT);
  const int w = extent.right - extent.left;
  const int h = extent.bottom - extent.top;
  if (text->mAlign == IText::kAlignNear)
  {
    rect->R = rect->L + w;
  }
  else if (text->mAlign == IText::kAlignCenter)
  {
    // Centred text spreads from the middle of rect: with a middle of 60 and a width of 31, L is 60
    // - 15 = 45 and R is 76.
    rect->L = static_cast<int>(rect->MW()) - w / 2;
    rect->R = rect->L + w;
  }
  else
  {
    rect->L = rect->R - w;
  }
  rect->B = rect->T + h;
  return true;
}

KitFont* IGraphics::CacheFont(IText* text)
{
  if (KitFont* cached = s_fontCache.Find(text))
  {
    // The style remembers the font, so later DrawIText calls skip the lookup. The cache stays the
    // owner.
    text->mCachedFont = cached;
    return cached;
  }

  auto font = std::make_unique<KitCachedFont>();
  // CreateFont takes angles in tenths of a degree, so an orientation of 90 becomes 900.
  const int escapement = 10 * text->mOrientation;
  const int weight = text->mStyle == IText::kStyleBold ? FW_BOLD : FW_NORMAL;
  const int italic = text->mStyle == IText::kStyleItalic ? 1 : 0;
  const int quality = KitFontQuality(text->mQuality);
  int height = text->mSize;
  for (int attempt = 0; attempt < 2; ++attempt)
  {
    // The request is never below 2, however small the style's size or the scaled height is.
    const int requested = std::max(height, 2);
    HFONT platformFont =
        CreateFont(requested, 0, escapement, escapement, weight, italic, 0, 0, DEFAULT_CHARSET,
                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH, text->mFace);
    // Leaving here, on either attempt, lets the unique_ptr delete the unfinished font, and neither
    // the cache nor the style has been touched.
    if (!platformFont) return nullptr;
    font->SetFromHFont(platformFont, KIT_FONT_FLAG_OWNS_HFONT | KIT_FONT_FLAG_FORCE_NATIVE);
    // Where the rendered line height differs from the character height asked for, ask once
    // more with the height scaled so that the line height matches the style's size.
    const int lineHeight = font->GetLineHeight();
    if (attempt > 0 || lineHeight == requested) break;
    // Example: 20 is requested and the line comes out 25 high, so the second request is 20 * 20 /
    // 25 = 16. If the ratio holds, its line height is 20. The second result is kept whatever its
    // height.
    height = static_cast<int>(static_cast<double>(requested) * requested / lineHeight + 0.5);
  }

  KitFont* result = font.release();
  s_fontCache.Add(result, text);
  text->mCachedFont = result;
  return result;
}

// --- Virtual operations with a body here ---------------------------------------------------------

bool IGraphics::MeasureIText(IText* text, const char* str, IRECT* rect)
{
  return DrawIText(text, str, rect, true);
}

void IGraphics::Resize(int width, int height)
{
  // The size is stored first because PrepDraw reads it. The capture must go too, since its index
  // refers to a control about to be deleted. The plug-in is called last, when the new bitmaps are
  // ready.
  mWidth = width;
  mHeight = height;
  ReleaseMouseCapture();
  mControls.Empty(true);
  mBackBuffer.reset();
  mScratchBitmap.reset();
  PrepDraw();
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

// These defaults do nothing, so a platform subclass overrides only the operations it supports.
void IGraphics::AttachSubWindow(void*) {}

void IGraphics::RemoveSubWindow() {}

void IGraphics::HideMouseCursor() {}

void IGraphics::ShowMouseCursor() {}

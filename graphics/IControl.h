// The base of every editor element. A control draws itself into the graphics context's back
// buffer, takes the mouse events the context routes to it, and sends the value the user sets
// to the plug-in. Bound to a parameter, its value is the parameter's normalized value, 0..1.
//
// Threads: events, drawing and the redraw timer reach a control on the GUI thread; a host
// parameter change reaches SetValueFromPlug on the host's thread under the plug-in's mutex.
// mValue, mDirty and mRedraw are therefore single atomic values, and no lock protects a control.
#pragma once

#include "core/StrBuf.h"
#include "core/TypedBuf.h"
#include "graphics/IGraphicsStructs.h"
#include "graphics/RelaxedAtomic.h"

class IEffectBase;
class IGraphics;
class IParam;
class ITextControl;

// A full int: every value but kDirectionVertical counts as horizontal.
enum EDirection : int
{
  kDirectionVertical = 0,
  kDirectionHorizontal = 1 // any non-zero value counts as horizontal
};

// A further parameter a control shows, with the normalized value last received for it.
struct AuxParam
{
  double mValue = 0.0;
  int mParamIdx = -1;
};

class IControl
{
public:
  IControl(IEffectBase* plug, IRECT rect, int paramIdx = -1,
           IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone);
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  virtual ~IControl() = default;

  // Event hooks; the graphics context calls them (see IGraphics' input dispatch). The default
  // press prompts for the value on a secondary click when prompts are enabled; the default
  // double click restores the first value received from the plug-in.
  virtual void OnMouseDown(int x, int y, IMouseMod* mod);
  virtual void OnMouseUp(int x, int y, IMouseMod* mod);
  virtual void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod);
  virtual void OnMouseDblClick(int x, int y, IMouseMod* mod);
  virtual void OnMouseWheel(int x, int y, IMouseMod* mod, int d);
  virtual bool OnKeyDown(int x, int y, int key);
  virtual void OnMouseOver(int x, int y, IMouseMod* mod);
  virtual void OnMouseOut();

  // Draws into the context's back buffer; called only inside a drawing pass.
  virtual bool Draw(IGraphics* graphics) = 0;

  // A value from the plug-in. The first one ever received becomes the double-click default.
  // A NaN is ignored.
  virtual void SetValueFromPlug(double value);
  // A value typed or picked in a prompt: stored and sent to the plug-in.
  virtual void SetValueFromUserInput(double value);
  virtual void TextFromTextEntry(const char* text);

  virtual void Hide(bool hide);
  virtual void GrayOut(bool gray);
  virtual bool IsHit(int x, int y);

  // Clamps the value (a NaN to the lower limit), marks the control for redrawing and, when asked
  // and bound to a parameter, sends the value to the plug-in (which informs the host).
  virtual void SetDirty(bool pushParamToPlug = true);
  // After a drawing pass: a control whose value changed meanwhile stays dirty once more.
  virtual void SetClean();
  virtual bool IsDirty();
  virtual void OnGUIIdle();
  virtual void SetAuxParamValueFromPlug(int auxIdx, double value);

  void PromptUserInput();
  void PromptUserInput(IRECT* textRect);

  void AddAuxParam(int paramIdx);
  AuxParam* GetAuxParam(int auxIdx);
  int AuxParamIdx(int paramIdx);
  void SetAllAuxParamsFromGUI();

  const IRECT* GetRECT() const { return &mRect; }
  const IRECT* GetTargetRECT() const { return &mTargetRect; }
  void SetTargetArea(IRECT rect) { mTargetRect = rect; }
  int ParamIdx() const { return mParamIdx; }
  double GetValue() const { return mValue; }
  bool IsHidden() const { return mHide; }
  bool IsGrayed() const { return mGrayed; }
  bool GetMOWhenGrayed() const { return mMouseOverWhenGrayed; }
  void SetMOWhenGrayed(bool allow) { mMouseOverWhenGrayed = allow; }
  bool MouseDblAsSingleClick() const { return mDblClickAsClick; }
  void SetDblAsSingleClick(bool asClick) { mDblClickAsClick = asClick; }
  IText* GetText() { return &mText; }
  int GetTextEntryLength() const { return mTextEntryLength; }
  const char* GetTooltip() const { return mTooltip.Get(); }
  void SetTooltip(const char* tooltip) { mTooltip.Set(tooltip); }
  const IChannelBlend* GetBlend() const { return &mBlend; }
  void Clamp(double lo, double hi);
  // Text controls that show this control's parameter value or name; not owned.
  void SetValDisplayControl(ITextControl* control);
  void SetNameDisplayControl(ITextControl* control);

protected:
  IParam* GetParam() const; // null when unbound
  IGraphics* GetGUI() const;
  // For text controls: a different text marks the control for redrawing and replaces the old.
  void UpdateText(StrBuf* stored, const char* text);

  int mTextEntryLength = 7;
  IText mText;
  IEffectBase* mPlug; // not owned
  IRECT mRect;
  IRECT mTargetRect;
  int mParamIdx;
  TypedBuf<AuxParam> mAuxParams{4 * sizeof(AuxParam)}; // a few at most
  RelaxedAtomic<double> mValue = 0.0;
  double mDefaultValue = -1.0; // negative until the plug-in sent a value
  double mClampLo = 0.0;
  double mClampHi = 1.0;
  RelaxedAtomic<bool> mDirty = true;
  bool mHide = false;
  bool mGrayed = false;
  RelaxedAtomic<bool> mRedraw = false;
  bool mDisablePrompt = true;
  bool mDblClickAsClick = false;
  bool mMouseOverWhenGrayed = false;
  IChannelBlend mBlend;
  IControl* mValDisplayControl = nullptr;  // always an ITextControl
  IControl* mNameDisplayControl = nullptr; // always an ITextControl
  StrBuf mTooltip;
};

// Text in a rectangle, drawn with the control's text style; and the caption, which shows its
// parameter's display string.
#pragma once

#include "graphics/IControl.h"

class ITextControl : public IControl
{
public:
  ITextControl(IEffectBase* plug, IRECT rect, const IText* text, const char* str = "");

  bool Draw(IGraphics* graphics) override;

  // A different text marks the control for redrawing.
  void SetTextFromPlug(const char* str);
  const char* GetTextForPlug() const { return mStr.Get(); }

protected:
  StrBuf mStr;
};

// The parameter's display string (with its display texts), followed by a space and the label
// when showParamLabel is set. A click, secondary click or double click opens the parameter's
// prompt over the caption.
class ICaptionControl : public ITextControl
{
public:
  ICaptionControl(IEffectBase* plug, IRECT rect, int paramIdx, const IText* text,
                  bool showParamLabel = true);

  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;

private:
  bool mShowParamLabel;
};

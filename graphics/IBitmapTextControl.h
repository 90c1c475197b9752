// Text drawn from a bitmap font (see IBitmapMonoText.h), aligned by the control's text style.
#pragma once

#include "graphics/IControl.h"

class IBitmapTextControl : public IControl
{
public:
  IBitmapTextControl(IEffectBase* plug, IRECT rect, IBitmap* fontBitmap, const char* str = "",
                     int charWidth = 6, int charHeight = 12, int charOffset = 0,
                     bool multiLine = false, bool vCenter = true);

  bool Draw(IGraphics* graphics) override;

  // A different text marks the control for redrawing.
  void SetTextFromPlug(const char* str);

private:
  StrBuf mStr;
  IBitmap mTextBitmap;
  int mCharWidth, mCharHeight, mCharOffset;
  bool mMultiLine;
  bool mVCenter;
};

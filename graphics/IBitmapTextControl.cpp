/*
 * Holds a string and the layout settings for a bitmap font, and passes them to DrawBitmapedText on
 * each draw.
 */
#include "graphics/IBitmapTextControl.h"

#include "graphics/IBitmapMonoText.h"

// No parameter index reaches the base, so the control starts unbound and SetDirty sends nothing to
// the plug-in.
IBitmapTextControl::IBitmapTextControl(IEffectBase* plug, IRECT rect, IBitmap* fontBitmap,
                                       const char* str, int charWidth, int charHeight,
                                       int charOffset, bool multiLine, bool vCenter)
    : IControl(plug, rect), mStr(str), mTextBitmap(*fontBitmap), mCharWidth(charWidth),
      mCharHeight(charHeight), mCharOffset(charOffset), mMultiLine(multiLine), mVCenter(vCenter)
{
}

bool IBitmapTextControl::Draw(IGraphics* graphics)
{
  DrawBitmapedText(graphics, &mTextBitmap, &mRect, &mText, &mBlend, mStr.Get(), mVCenter,
                   mMultiLine, mCharWidth, mCharHeight, mCharOffset);
  return true;
}

void IBitmapTextControl::SetTextFromPlug(const char* str)
{
  UpdateText(&mStr, str);
}

/*
 * Runs a press through three states: the bitmap is shown, the modal dialog fills mFile, and the
 * flipped value is sent before IsDirty asks for one last repaint.
 */
#include "graphics/IFileSelectorControl.h"

IFileSelectorControl::IFileSelectorControl(IEffectBase* plug, IRECT rect, int paramIdx,
                                           IBitmap* bitmap, EFileAction action, const char* dir,
                                           const char* extensions)
    : IControl(plug, rect, paramIdx), mBitmap(*bitmap), mDir(dir), mExtensions(extensions),
      mFileAction(action)
{
}

bool IFileSelectorControl::Draw(IGraphics* graphics)
{
  if (mState == kFSSelecting) graphics->DrawBitmap(&mBitmap, &mRect, 1, &mBlend);
  return true;
}

void IFileSelectorControl::OnMouseDown(int, int, IMouseMod*)
{
  mState = kFSSelecting;
  SetDirty(false);
  // Modal: returns when the user has chosen or cancelled.
  GetGUI()->PromptForFile(&mFile, mFileAction, &mDir, mExtensions.Get());
  // Only the change matters, not the number: 0.3 or 1.0 becomes 0.0, and 0.0 becomes 1.0.
  mValue = mValue > 0.0 ? 0.0 : 1.0;
  mState = kFSDone;
  SetDirty(true);
}

bool IFileSelectorControl::IsDirty()
{
  // While mDirty is set the state is left alone, so the extra report is kept for after the
  // cleaning.
  if (mDirty) return true;
  if (mState == kFSDone)
  {
    mState = kFSNone;
    return true;
  }
  return false;
}

void IFileSelectorControl::GetLastSelectedFileForPlug(StrBuf* file) const
{
  file->Set(mFile.Get());
}

void IFileSelectorControl::SetLastSelectedFileFromPlug(const char* file)
{
  mFile.Set(file);
}

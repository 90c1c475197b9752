/*
 * Keeps its own copies of the addresses and hands them to IGraphics::OpenURL on a click, drawing
 * nothing.
 */
#include "graphics/IURLControl.h"

#include "graphics/IGraphics.h"

IURLControl::IURLControl(IEffectBase* plug, IRECT rect, const char* url, const char* backupURL,
                         const char* errMsgOnFailure)
    : IControl(plug, rect), mURL(url), mBackupURL(backupURL), mErrMsg(errMsgOnFailure)
{
}

bool IURLControl::Draw(IGraphics*)
{
  return true;
}

void IURLControl::OnMouseDown(int, int, IMouseMod*)
{
  IGraphics* graphics = GetGUI();
  // The length test comes first, so an empty main address counts as not opened and goes straight
  // to the fallback.
  const bool opened =
      mURL.GetLength() > 0 && graphics->OpenURL(mURL.Get(), nullptr, nullptr, mErrMsg.Get());
  if (!opened && mBackupURL.GetLength() > 0)
    graphics->OpenURL(mBackupURL.Get(), nullptr, nullptr, mErrMsg.Get());
}

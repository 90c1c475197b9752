// A button that opens the view's file dialog. The bitmap shows while the dialog is open; when
// it closes the value toggles (so the plug-in hears of it) and the control reports dirty once
// more, to be drawn without the bitmap.
#pragma once

#include "graphics/IControl.h"
#include "graphics/IGraphics.h"

class IFileSelectorControl : public IControl
{
public:
  IFileSelectorControl(IEffectBase* plug, IRECT rect, int paramIdx, IBitmap* bitmap,
                       EFileAction action, const char* dir = "", const char* extensions = "");

  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  bool IsDirty() override;

  // The file chosen last ("" when none or the dialog was cancelled).
  void GetLastSelectedFileForPlug(StrBuf* file) const;
  void SetLastSelectedFileFromPlug(const char* file);

private:
  enum EState
  {
    kFSNone,
    kFSSelecting,
    kFSDone
  };

  IBitmap mBitmap;
  StrBuf mFile, mDir, mExtensions;
  EFileAction mFileAction;
  EState mState = kFSNone;
};

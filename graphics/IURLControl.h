// An invisible area that opens a web address (or file) when clicked, or the fallback address
// when the first cannot be opened or is empty.
#pragma once

#include "graphics/IControl.h"

class IURLControl : public IControl
{
public:
  IURLControl(IEffectBase* plug, IRECT rect, const char* url, const char* backupURL = nullptr,
              const char* errMsgOnFailure = nullptr);

  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, IMouseMod* mod) override;

private:
  StrBuf mURL, mBackupURL, mErrMsg;
};

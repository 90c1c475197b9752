// A control that shows one frame of a film strip for its value; the graphics context also uses
// it for the background.
#pragma once

#include "graphics/IControl.h"

// The frame (counted from 1) an N-frame strip shows for a value: the nearest of the N evenly
// spaced steps of 0..1, limited to the strip.
int FilmStripFrame(int nFrames, double value);

class IBitmapControl : public IControl
{
public:
  // The rectangle is one frame of the strip placed at (x, y). The pixels stay with the bitmap
  // cache.
  IBitmapControl(IEffectBase* plug, int x, int y, int paramIdx, IBitmap* bitmap,
                 IChannelBlend::EBlendMethod blendMethod = IChannelBlend::kBlendNone);

  bool Draw(IGraphics* graphics) override;

protected:
  IBitmap mBitmap;
};

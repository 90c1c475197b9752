// The thin layer between the GUI's records and the imaging kit's arguments. Internal to the
// GUI framework's sources: public GUI headers never include the kit, since plug-ins and the view
// layer see IGraphics.h.
#pragma once

#include "graphics/IGraphicsStructs.h"

// The kit's alpha for a blend: its weight, or 1 without a blend.
float KitAlpha(const IChannelBlend* blend);
// The kit's mode word for a blend's method; without a blend, and for unknown methods, a copy
// honouring the source's alpha.
int KitMode(const IChannelBlend* blend);
// The font emulation's quality for a style's mQuality.
int KitFontQuality(int quality);

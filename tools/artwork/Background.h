#pragma once
// The panel behind the controls: brushed graphite with a bevelled edge, engraved lines between
// the sections, the band names, the cut captions and the maker's mark.

#include "Strip.h"

namespace artwork
{

Strip paintBackground();

} // namespace artwork

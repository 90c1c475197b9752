#pragma once
// The four switches: bypass, and the width of each band.

#include "SwitchPainter.h"

#include <vector>

namespace artwork
{

std::vector<SwitchDesign> switchDesigns();

} // namespace artwork

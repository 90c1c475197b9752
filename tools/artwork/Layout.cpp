#include "Layout.h"

#include <algorithm>
#include <cstdlib>

namespace artwork
{

const PictureInfo& pictureInfo(Picture id)
{
  const auto* it = std::ranges::find(kPictures, id, &PictureInfo::id);
  if (it == kPictures.end()) std::abort(); // every picture has a row
  return *it;
}

const Control& controlOf(Picture id)
{
  const auto* it = std::ranges::find(kControls, id, &Control::picture);
  if (it == kControls.end()) std::abort(); // only the background has no control
  return *it;
}

Point localAnchor(const Control& control)
{
  return {control.anchor.x - static_cast<float>(control.x),
          control.anchor.y - static_cast<float>(control.y)};
}

} // namespace artwork

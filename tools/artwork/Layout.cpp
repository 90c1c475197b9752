#include "Layout.h"

#include <algorithm>
#include <cstdlib>

namespace artwork
{

const PictureInfo& pictureInfo(Picture id)
{
  // std::find_if, not std::ranges::find: the libc++ of older Xcodes has no ranges::find.
  const auto* it = std::find_if(kPictures.begin(), kPictures.end(),
                                [id](const PictureInfo& p) { return p.id == id; });
  if (it == kPictures.end()) std::abort(); // every picture has a row
  return *it;
}

const Control& controlOf(Picture id)
{
  const auto* it = std::find_if(kControls.begin(), kControls.end(),
                                [id](const Control& c) { return c.picture == id; });
  if (it == kControls.end()) std::abort(); // only the background has no control
  return *it;
}

Point localAnchor(const Control& control)
{
  return {control.anchor.x - static_cast<float>(control.x),
          control.anchor.y - static_cast<float>(control.y)};
}

} // namespace artwork

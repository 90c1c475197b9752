#pragma once
// Checks the committed film strips against the layout: every file is there and decodes, has the
// width and the frame count times frame height the editor's layout needs, and no two frames of
// a strip are alike (a strip stacked with the wrong frame height would repeat or cut frames);
// the controls' rectangles do not overlap and stay within a few pixels of the panel.

#include <string>

namespace artwork
{

// Prints every fault found; true when there is none.
bool checkArtwork(const std::string& imageDir);

} // namespace artwork

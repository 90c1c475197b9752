#pragma once

#include <AudioUnit/AudioUnit.h>

#include <string>
#include <vector>

namespace tovrix::host
{

// A click at (x, y), or a drag from (x, y) by (dx, dy), in editor pixels with y downwards.
struct MouseAction
{
  int x = 0;
  int y = 0;
  int dx = 0;
  int dy = 0;
  bool drag = false;
};

struct EditorPicture
{
  int width = 0;
  int height = 0;
};

// Opens the unit's editor as a Cocoa host does (the CocoaUI property, the factory class found by
// name, its view in a window at the given backing scale), replays the mouse actions, lets the
// redraw timer run, writes the window's pixels as a PNG through a temporary file and closes the
// editor again. The picture's size is in window pixels (the editor size times the scale).
EditorPicture showEditor(AudioUnit unit, int scale, const std::vector<MouseAction>& actions,
                         const std::string& pngPath);

} // namespace tovrix::host

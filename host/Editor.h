#pragma once

#include <AudioUnit/AudioUnit.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class KitMemBitmap;
struct objc_object;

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

// The mouse events a window sends its views.
enum class MouseEvent
{
  down,
  dragged,
  up,
  rightDown,
  rightUp,
  moved
};

// Modifier keys held with an event, with Cocoa's flag values.
enum Modifier : unsigned
{
  kShiftKey = 1u << 17,
  kControlKey = 1u << 18,
  kOptionKey = 1u << 19,
  kCommandKey = 1u << 20
};

// What a build without the Cocoa view (TOVRIX_COCOA_VIEW=OFF: no Objective-C++ compiler or
// GNUstep for its processor) says instead of opening an editor. Such a build has only
// showEditor of what follows, and it throws HostError with this line.
inline constexpr const char* kNoCocoaEditor =
    "this build has no Cocoa editor (it was configured with TOVRIX_COCOA_VIEW=OFF)";

// Whether the class of the name is a Cocoa view factory (conforms to AUCocoaUIBase).
bool isCocoaViewFactory(const std::string& className);

// The host's application object on the X display of ensureXDisplay, made on first use; what a
// Cocoa host has before it asks a unit for its view.
void startApplication();

// A unit's editor as a Cocoa host shows it, on the real AppKit (GNUstep on the X display of
// ensureXDisplay): the CocoaUI property, the factory class found by name once the bundle is
// loaded, its view in a titled window of the editor's size at the backing scale (1 or 2).
// Closing removes the view from the window (stopping its timer and closing the editor), then
// closes the window. Throws HostError with one line when the unit has no editor.
class EditorWindow
{
public:
  EditorWindow(AudioUnit unit, int scale);
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // Lets the host's loop run for the time: window-system events are handled, timers fire and
  // the window draws what its views asked to redraw.
  void settle(double seconds = kSettleSeconds) const;
  // A mouse event through the window at an editor pixel, (x, y) with y downwards: the event's
  // point is the middle of that pixel (window point (x + 2.5, y + 2.5), as the view maps
  // points).
  void mouse(MouseEvent type, double x, double y, unsigned modifiers = 0, int clicks = 1) const;
  // A key press through the window.
  void key(const std::string& characters, unsigned short keyCode, unsigned modifiers = 0) const;
  // A click or a drag (the drag in steps, as a hand sends it), each event followed by a settle.
  void replay(const MouseAction& action) const;
  // The window's content as the window system holds it, in window pixels (kit pixels).
  std::unique_ptr<KitMemBitmap> pixels() const;
  // The X window of the editor's window, for driving it with real input events, and where in
  // it (in its pixels, from its top left) the point lies that reaches editor pixel (x, y).
  unsigned long xWindow() const;
  std::pair<int, int> xPoint(double x, double y) const;
  // The editor's NSView and its NSWindow (nil once destroyed), for hosts that look closer.
  objc_object* cocoaView() const;
  objc_object* cocoaWindow() const;
  // The class of the editor's view, as the runtime names it.
  std::string viewClassName() const;
  // Whether the editor's view is still in the window.
  bool viewInWindow() const;
  // Closes and releases the window while the view is still in it, as a host that tears down
  // its window first does; the view is left to the plug-in.
  void destroyWindowFirst();

  static constexpr double kSettleSeconds = 0.05;

private:
  struct State;
  std::unique_ptr<State> mState;
};

// Opens the unit's editor (EditorWindow), replays the mouse actions, lets the redraw timer run,
// writes the window's pixels as a PNG through a temporary file and closes the editor again. The
// picture's size is in window pixels (the editor size times the scale).
EditorPicture showEditor(AudioUnit unit, int scale, const std::vector<MouseAction>& actions,
                         const std::string& pngPath);

} // namespace tovrix::host

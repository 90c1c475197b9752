// The editor's graphics context on X11: the window-system operations of IGraphics with Xlib, no
// toolkit. It opens its own connection to the X server and a window of the editor's size, a
// child of the window the host gives (or a top-level window when it gives none), copies the
// dirty areas of the back buffer onto it (X11BackingImage: MIT-SHM where the server offers it),
// loads the editor's PNG film strips from the bundle folder by their base names, and turns the
// window's X11 events into the framework's input calls, as the Cocoa view does on macOS.
//
// X11 has no run loop of the editor's own: the host's idle calls drive it. Idle() handles the
// pending events and, at most mFPS times a second, runs the redraw tick (IsDirty, then Draw of
// the dirty area).
//
// The window's size hints say the editor's size, with a parent too, so hosts that read them keep
// the window at that size. A host may still make it larger: the editor stays at the top-left
// corner and every exposed pixel beyond it is painted in the background colour, so nothing the
// server showed there before stays on screen.
//
// The plug-in creates it in its constructor and sets the bundle folder right after:
//
//   auto* graphics = new IGraphicsX11(this, 140, 617);
//   graphics->SetBundlePath(folder);       // the pictures are in folder/resources/
//   ... LoadIBitmap, AttachBackground, AttachControl ...
//   AttachGraphics(graphics);
//
// Everything runs on the host's GUI thread.
#pragma once

#include "core/StrBuf.h"
#include "graphics/IGraphics.h"
#include "graphics/x11/X11ClickCounter.h"

#include <chrono>
#include <memory>
#include <string>

class X11BackingImage;
struct _XDisplay;
struct _XGC;
union _XEvent;

class IGraphicsX11 : public IGraphics
{
public:
  IGraphicsX11(IEffectBase* plug, int width, int height, int fps = 0);
  // Closes the window as CloseWindow does.
  ~IGraphicsX11() override;

  // The folder of the bundle; the pictures are looked up in its resources/ folder.
  void SetBundlePath(const char* path) { mBundlePath.Set(path); }
  const char* GetBundlePath() const { return mBundlePath.Get(); }
  // The colour of the window's pixels beyond the editor (opaque black until set).
  void SetBackgroundColor(const IColor& color) { mBackground = color; }
  const IColor& GetBackgroundColor() const { return mBackground; }
  // The folder holding the shared object (or program) that contains the address; "" when the
  // address is in none.
  static std::string ModuleFolder(const void* address);

  // The dirty area (one pixel larger to the right and downwards, as the Cocoa view asks for its
  // repaint) from the back buffer onto the window. False without a window.
  bool DrawScreen(IRECT* rect) override;
  void ForceEndUserEdit() override {}
  // Nothing when the size is unchanged; otherwise as IGraphics, and the window follows.
  void Resize(int width, int height) override;
  bool WindowIsOpen() override;
  const char* GetGUIAPI() override;
  // No dialog without a toolkit: writes the caption and text to the standard error and
  // answers 0, as for a box closed without a button.
  int ShowMessageBox(const char* text, const char* caption, int type) override;
  // No native menus: releases the mouse capture and answers null (nothing chosen).
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect) override;
  // No text fields: the value stays as it is.
  void CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                       IParam* param) override;
  // The running program.
  void HostPath(StrBuf* path) override;
  // The folder holding the bundle, with a trailing "/".
  void PluginPath(StrBuf* path) override;
  void DesktopPath(StrBuf* path) override;
  // The user's configuration folder ($XDG_CONFIG_HOME or ~/.config), or /etc/xdg for the system.
  void AppSupportPath(StrBuf* path, bool isSystem = false) override;
  // The user's home followed by "/Music".
  void SandboxSafeAppSupportPath(StrBuf* path) override;
  // No file dialog: the file is set to "" as when the user cancels; an empty directory becomes
  // "~/Desktop".
  void PromptForFile(StrBuf* file, EFileAction action = kFileOpen, StrBuf* dir = nullptr,
                     const char* extensions = "") override;
  bool PromptForColor(IColor* color, const char* prompt = "") override;
  // No handler is started from inside a host: false.
  bool OpenURL(const char* url, const char* msgWindowTitle = nullptr,
               const char* confirmMsg = nullptr, const char* errMsgOnFailure = nullptr) override;
  // Closes an open window, connects to the display ($DISPLAY) and makes a window of the
  // editor's size: a child of the X window whose id the parent pointer carries, or top-level
  // for null. Returns the window's id as a pointer; null when there is no display or a request
  // failed (a parent that is no window). X errors of its connection never leave it
  // (X11ErrorTrap, around every use of the connection).
  void* OpenWindow(void* parent) override;
  using IGraphics::OpenWindow;
  // Destroys the window (unless the server already did, with its parent), frees the server's
  // image and closes the connection; the controls stay.
  void CloseWindow() override;
  // The window's id as a pointer, null while closed.
  void* GetWindow() override;
  bool GetTextFromClipboard(StrBuf* text) override;
  void UpdateTooltips() override {}
  // resources/<base name>.png in the bundle folder ("resources/img/bg.png" gives bg.png); null
  // for another extension, a missing file or an undecodable one.
  KitBitmap* OSLoadBitmap(int id, const char* name) override;

  // The host's idle call: handles every pending event, then runs the redraw tick when a frame
  // period has passed since the last. False once the window is closed (or was never opened).
  bool Idle();
  // The connection and window while open, for hosts and tests that need them.
  _XDisplay* GetDisplay() const { return mDisplay; }
  unsigned long GetXWindow() const { return mWindow; }
  bool UsesSharedMemory() const;

private:
  void HandleEvent(_XEvent& event);
  void OnButtonPress(_XEvent& event);
  void OnButtonRelease(_XEvent& event);
  void OnMotion(_XEvent& event);
  void OnKeyPress(_XEvent& event);
  // Repaints the exposed area: the editor's part from the controls, together with every dirty
  // control (whose new picture would otherwise reach the back buffer but not the window), and
  // the part beyond the editor in the background colour.
  void Repaint(const IRECT& area);
  void SetSizeHints();
  void Tick();
  void ReleaseWindow(bool destroy);

  StrBuf mBundlePath;
  _XDisplay* mDisplay = nullptr;
  unsigned long mWindow = 0;
  _XGC* mGC = nullptr;
  unsigned long mDeleteAtom = 0;
  std::unique_ptr<X11BackingImage> mImage;
  IColor mBackground;
  // The area the server asked to be repainted, collected until its last Expose event.
  IRECT mExposed;
  X11ClickCounter mClicks;
  // Last pointer position in editor coordinates, for key presses.
  int mPrevX = 0, mPrevY = 0;
  std::chrono::steady_clock::time_point mNextTick;
};

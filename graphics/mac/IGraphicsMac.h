// The editor's graphics context on macOS: the window-system operations of IGraphics with Cocoa
// and CoreFoundation. It creates the editor's Cocoa view (IGraphicsCocoa) when the
// host opens the editor and detaches it when the editor closes, copies the back buffer to the
// screen at the end of every drawing pass (pixel-doubled on a high-resolution screen), loads the
// editor's PNG bitmaps from the plug-in bundle's resources by their base names, hands popup menus
// and text entries to the view, and answers the smaller platform questions.
//
// The plug-in creates it in its constructor and sets the bundle identifier right after:
//
//   auto* graphics = new IGraphicsMac(this, 140, 617);
//   graphics->SetBundleID(TOVRIX_BUNDLE_ID);
//   ... LoadIBitmap, AttachBackground, AttachControl ...
//   AttachGraphics(graphics);              // the plug-in base owns it from here on
//
// Everything runs on the main thread. The header is plain C++ (the plug-in includes it); the
// Cocoa objects it keeps are Objective-C object pointers.
#pragma once

#include "core/StrBuf.h"
#include "core/TypedBuf.h"
#include "graphics/IGraphics.h"

struct objc_object;

class IGraphicsMac : public IGraphics
{
public:
  // Also readies Cocoa for a host that is not itself a Cocoa application (NSApplicationLoad).
  // On GNUstep the host makes the application object, which opens the display, itself.
  IGraphicsMac(IEffectBase* plug, int width, int height, int fps = 0);
  // Closes the window as CloseWindow does.
  ~IGraphicsMac() override;

  // The plug-in bundle whose resources and paths the context uses.
  void SetBundleID(const char* bundleID) { mBundleID.Set(bundleID); }
  const char* GetBundleID() const { return mBundleID.Get(); }

  // From the view's paint callback: the whole back buffer into the view's drawing context, as
  // an NSBitmapImageRep (pixel-doubled where a unit covers two device pixels or more). False
  // without a view or a drawing context.
  bool DrawScreen(IRECT* rect) override;
  bool MeasureIText(IText* text, const char* str, IRECT* rect) override;
  void ForceEndUserEdit() override;
  // Nothing when the size is unchanged; otherwise as IGraphics, and the view follows.
  void Resize(int width, int height) override;
  bool WindowIsOpen() override;
  const char* GetGUIAPI() override;
  // A modal alert; type 4 Yes/No, 3 Yes/No/Cancel, 1 OK/Cancel, otherwise OK. Answers 1 for the
  // default button, 7 for the alternate, 2 for the third, 0 otherwise.
  int ShowMessageBox(const char* text, const char* caption, int type) override;
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect) override;
  void CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                       IParam* param) override;
  // The bundle's executable; unchanged when the bundle is not found.
  void HostPath(StrBuf* path) override;
  // The folder holding the bundle, with a trailing "/".
  void PluginPath(StrBuf* path) override;
  void DesktopPath(StrBuf* path) override;
  void AppSupportPath(StrBuf* path, bool isSystem = false) override;
  // The user's home followed by "/Music".
  void SandboxSafeAppSupportPath(StrBuf* path) override;
  // Runs an open or save panel restricted to the extensions (separated by spaces). An empty
  // directory starts at "~/Desktop" and becomes it; a confirmed choice sets the file and its
  // folder (with a trailing "/"). Without an open editor the file is set to "".
  void PromptForFile(StrBuf* file, EFileAction action = kFileOpen, StrBuf* dir = nullptr,
                     const char* extensions = "") override;
  // There is no colour dialog: false.
  bool PromptForColor(IColor* color, const char* prompt = "") override;
  // A text containing "http" opens as a web address, any other as a file path.
  bool OpenURL(const char* url, const char* msgWindowTitle = nullptr,
               const char* confirmMsg = nullptr, const char* errMsgOnFailure = nullptr) override;
  // Closes an open view, makes a new one (added to the parent view when one is given) and
  // returns it with the reference from its creation, which the caller takes over.
  void* OpenWindow(void* parentView) override;
  using IGraphics::OpenWindow;
  // For hosts that hand over a window: the editor in a borderless child window above it.
  void AttachSubWindow(void* hostWindow) override;
  void RemoveSubWindow() override;
  // Removes the view's tooltips, stops its timer and takes it out of its superview.
  void CloseWindow() override;
  void* GetWindow() override;
  bool GetTextFromClipboard(StrBuf* text) override;
  void HideMouseCursor() override;
  void ShowMouseCursor() override;
  // Only with tooltips enabled: one tooltip area per visible control with a target area.
  void UpdateTooltips() override;
  // The PNG resource of the name's base name ("resources/img/bg.png" gives bg.png) among the
  // bundle's resources; null for another extension, a missing resource or an undecodable file.
  KitBitmap* OSLoadBitmap(int id, const char* name) override;

  void* OpenCocoaWindow(void* parentView);
  // The system version in hexadecimal digits (0x1070 for 10.7); 0 when the query fails.
  static int GetUserOSVersion();

private:
  objc_object* mView = nullptr; // the IGraphicsCocoa; not retained beyond its creation
  StrBuf mBundleID;
  // The opaque copy of the back buffer the screen gets, pixel-doubled on a high-resolution
  // screen.
  HeapBuf mRetinaBuffer;
  objc_object* mParentWindow = nullptr; // the host's NSWindow, from AttachSubWindow
};

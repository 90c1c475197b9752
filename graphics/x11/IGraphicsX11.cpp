/*
 * Runs the editor's window over a private Xlib connection. OpenWindow builds the window, its
 * graphics context and the backing image; Idle then dispatches the queued events to the input
 * callbacks and lets Tick redraw what is dirty. DrawScreen hands the back buffer to the image,
 * which puts it on the window. An event can close the window while Idle is still working, so
 * mDisplay and mWindow double as the open state and are checked again. The entry points that send
 * requests set up an X11ErrorTrap first, because Xlib's default error handler ends the process.
 */
#include "graphics/x11/IGraphicsX11.h"

#include "core/IEffectBase.h"
#include "graphics/x11/X11BackingImage.h"
#include "graphics/x11/X11ErrorTrap.h"
#include "graphics/x11/X11Input.h"

#include <ImagingKit/KitPNG.h>
#include <ImagingKit/KitSysBitmap.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <strings.h>
#include <utility>

namespace
{
// StructureNotifyMask is what delivers DestroyNotify, on which HandleEvent and CloseWindow rely.
// ClientMessage needs no bit here, since it arrives whatever the mask says.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask;
constexpr unsigned int kDragButtons = Button1Mask | Button3Mask;

Window ToWindow(void* pointer)
{
  return static_cast<Window>(reinterpret_cast<std::uintptr_t>(pointer));
}

void* ToPointer(Window window)
{
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
}

std::string Home()
{
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

// Wheel buttons and others give 0, which OnButtonRelease takes as the sign to ignore the release.
unsigned int ButtonMask(unsigned int button)
{
  return button == X11Input::kPrimaryButton     ? Button1Mask
         : button == X11Input::kSecondaryButton ? Button3Mask
                                                : 0;
}
} // namespace

IGraphicsX11::IGraphicsX11(IEffectBase* plug, int width, int height, int fps)
    : IGraphics(plug, width, height, fps)
{
}

IGraphicsX11::~IGraphicsX11()
{
  // Inside a destructor this runs the version of this class, while the IGraphics part that
  // ReleaseMouseCapture needs still exists.
  CloseWindow();
}

std::string IGraphicsX11::ModuleFolder(const void* address)
{
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0')
    return "";
  std::error_code error;
  // Symbolic links are resolved, so a module reached through a link gives the folder of the real
  // file, not that of the link. The error_code overload reports a failure without throwing.
  const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
  return error ? "" : file.parent_path().string();
}

// --- Window --------------------------------------------------------------------------------------

void* IGraphicsX11::OpenWindow(void* parent)
{
  CloseWindow();
  mDisplay = XOpenDisplay(nullptr);
  if (mDisplay == nullptr) return nullptr;
  // The trap may outlive the connection, as ReleaseWindow closes it on the failure paths below.
  // That works because the trap's destructor only restores the handler and the chain and makes no
  // request on the display.
  const X11ErrorTrap trap(mDisplay);
  const Window parentWindow = parent != nullptr ? ToWindow(parent) : DefaultRootWindow(mDisplay);
  XWindowAttributes parentAttributes{};
  // An id that is no window makes this return 0, and the trap absorbs the error. No window exists
  // yet, so only the connection has to be released.
  if (!XGetWindowAttributes(mDisplay, parentWindow, &parentAttributes))
  {
    ReleaseWindow(false);
    return nullptr;
  }

  XSetWindowAttributes attributes{};
  // No background: the server leaves exposed areas alone until the back buffer covers them.
  attributes.background_pixmap = None;
  attributes.event_mask = kEventMask;
  mWindow = XCreateWindow(mDisplay, parentWindow, 0, 0, static_cast<unsigned>(mWidth),
                          static_cast<unsigned>(mHeight), 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  // Visual and depth were copied from the parent, so they are read back from the new window to
  // give the image the same format. If the creation failed, the zeroed struct passes a null
  // visual, which X11BackingImage refuses.
  XWindowAttributes own{};
  XGetWindowAttributes(mDisplay, mWindow, &own);
  mImage = std::make_unique<X11BackingImage>(mDisplay, own.visual, own.depth, mWidth, mHeight);
  mGC = XCreateGC(mDisplay, mWindow, 0, nullptr);

  // The class names the editor's window for window managers and for tools that look for it.
  const char* name = mPlug != nullptr ? mPlug->GetEffectName() : "editor";
  XClassHint classHint{const_cast<char*>("editor"), const_cast<char*>(name)};
  XSetClassHint(mDisplay, mWindow, &classHint);
  XStoreName(mDisplay, mWindow, name);
  SetSizeHints();
  if (parent == nullptr)
  {
    // Only a top-level window takes part in the window manager's close protocol. For a child
    // mDeleteAtom stays 0, and HandleEvent then ignores client messages.
    Atom deleteAtom = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(mDisplay, mWindow, &deleteAtom, 1);
    mDeleteAtom = deleteAtom;
  }
  XMapWindow(mDisplay, mWindow);
  // Any request above that failed (the parent gone meanwhile, the server out of resources)
  // leaves no window to show.
  XSync(mDisplay, False);
  if (trap.Caught())
  {
    ReleaseWindow(true);
    return nullptr;
  }
  mExposed = IRECT();
  mClicks.Reset();
  // The first tick is due at once, so the first Idle call already redraws dirty controls.
  mNextTick = std::chrono::steady_clock::now();
  return ToPointer(mWindow);
}

void IGraphicsX11::SetSizeHints()
{
  // A window manager reads them for a top-level window, an embedding host (suil's wrappers
  // among them) for a child: both keep the window at the editor's size.
  XSizeHints* hints = XAllocSizeHints();
  // Equal minimum and maximum fix the size: an editor of 140 x 617 gets 140 for all three widths
  // and 617 for all three heights.
  hints->flags = PMinSize | PMaxSize | PBaseSize;
  hints->min_width = hints->max_width = hints->base_width = mWidth;
  hints->min_height = hints->max_height = hints->base_height = mHeight;
  XSetWMNormalHints(mDisplay, mWindow, hints);
  XFree(hints);
}

void IGraphicsX11::CloseWindow()
{
  if (mDisplay == nullptr) return;
  const X11ErrorTrap trap(mDisplay);
  // A window destroyed with its parent has told us so; destroying it again would be an error.
  XSync(mDisplay, False);
  // The sync above has brought any pending DestroyNotify into the queue, where it can be found
  // without handling the other events.
  XEvent event;
  bool destroyed = false;
  while (mWindow != 0 && XCheckTypedWindowEvent(mDisplay, mWindow, DestroyNotify, &event))
    destroyed = true;
  ReleaseWindow(!destroyed);
}

void IGraphicsX11::ReleaseWindow(bool destroy)
{
  // Needs an open display. The image and the graphics context go before the connection, because
  // freeing them sends requests over it. With destroy false the window's id is merely forgotten,
  // for a window that is already gone or was never made.
  ReleaseMouseCapture();
  mImage.reset();
  if (mGC != nullptr) XFreeGC(mDisplay, std::exchange(mGC, nullptr));
  if (mWindow != 0 && destroy) XDestroyWindow(mDisplay, mWindow);
  mWindow = 0;
  mDeleteAtom = 0;
  XCloseDisplay(std::exchange(mDisplay, nullptr));
}

void* IGraphicsX11::GetWindow()
{
  return ToPointer(mWindow);
}

bool IGraphicsX11::WindowIsOpen()
{
  return mWindow != 0;
}

const char* IGraphicsX11::GetGUIAPI()
{
  return "X11 GUI";
}

bool IGraphicsX11::UsesSharedMemory() const
{
  return mImage != nullptr && mImage->SharedMemory();
}

void IGraphicsX11::Resize(int width, int height)
{
  if (width == mWidth && height == mHeight) return;
  // The base call comes before SetSizeHints, which reads mWidth and mHeight. Without a window
  // nothing more is needed, since OpenWindow starts from those two fields.
  IGraphics::Resize(width, height);
  if (mWindow == 0) return;
  const X11ErrorTrap trap(mDisplay);
  XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
  SetSizeHints();
  XWindowAttributes own{};
  XGetWindowAttributes(mDisplay, mWindow, &own);
  // The backing image has a fixed size, so a new one is built; the old one is freed only after the
  // new one exists.
  mImage = std::make_unique<X11BackingImage>(mDisplay, own.visual, own.depth, width, height);
}

// --- Drawing and the timer -----------------------------------------------------------------------

bool IGraphicsX11::DrawScreen(IRECT* rect)
{
  if (mWindow == 0 || mBackBuffer == nullptr || rect == nullptr) return false;
  const X11ErrorTrap trap(mDisplay);
  // The right and bottom edges are exclusive in Put, so a rect from 10 to 20 copies columns 10 to
  // 20, eleven in all. Where the extra column or row falls outside the image, Put clips it.
  mImage->Put(mWindow, mGC, *mBackBuffer, IRECT(rect->L, rect->T, rect->R + 1, rect->B + 1));
  return true;
}

bool IGraphicsX11::Idle()
{
  if (mDisplay == nullptr) return false;
  // Also around the events: the errors of earlier requests arrive among them.
  const X11ErrorTrap trap(mDisplay);
  // A handler may close the window and with it the connection, so mDisplay is tested before each
  // XPending. XPending also flushes the requests buffered so far.
  while (mDisplay != nullptr && XPending(mDisplay) > 0)
  {
    XEvent event;
    XNextEvent(mDisplay, &event);
    HandleEvent(event);
  }
  if (mWindow == 0) return false;
  const auto now = std::chrono::steady_clock::now();
  // At 25 frames a second the period is 40 ms. A tick due at 100 but run at 110 sets the next to
  // 140, which keeps the rhythm; one run at 200 sets it to 200, dropping the missed frames.
  if (now >= mNextTick)
  {
    Tick();
    // A host idling slower than the frame rate gets one tick per call, not a burst.
    mNextTick = std::max(mNextTick + std::chrono::microseconds(1000000 / mFPS), now);
  }
  return true;
}

void IGraphicsX11::Repaint(const IRECT& area)
{
  const IRECT editor(0, 0, mWidth, mHeight);
  // The exposed area is cut to the editor before the dirty area is added, as the controls have
  // nothing to draw beyond the editor.
  IRECT inside = area.Intersect(&editor);
  IRECT dirty;
  if (IsDirty(&dirty)) inside = inside.Union(&dirty);
  if (!inside.Empty()) Draw(&inside);

  XSetForeground(mDisplay, mGC, mImage->PixelOf(mBackground));
  const auto fill = [this](int l, int t, int r, int b)
  {
    // An area wholly inside the editor makes both strips empty or inverted. The test skips them,
    // since a negative width would turn into a huge unsigned one.
    if (l < r && t < b)
      XFillRectangle(mDisplay, mWindow, mGC, l, t, static_cast<unsigned>(r - l),
                     static_cast<unsigned>(b - t));
  };
  // Right of the editor, then below it.
  fill(std::max(area.L, mWidth), area.T, area.R, area.B);
  // Stops at the editor's right edge so the strips do not overlap: for an editor of 140 x 617 and
  // an area of 200 x 700 from the origin, the first covers x 140 to 200 over the full height, this
  // one x 0 to 140 and y 617 to 700.
  fill(area.L, std::max(area.T, mHeight), std::min(area.R, mWidth), area.B);
  XFlush(mDisplay);
}

void IGraphicsX11::Tick()
{
  IRECT dirty;
  if (IsDirty(&dirty)) Draw(&dirty);
}

// --- Events --------------------------------------------------------------------------------------

void IGraphicsX11::HandleEvent(XEvent& event)
{
  if (event.xany.window != mWindow) return;
  switch (event.type)
  {
  case Expose:
  {
    // One exposure can arrive as several events, with count telling how many still follow: 2, 1,
    // 0. The areas are joined and repainted once at 0, and the exchange empties mExposed for the
    // next series.
    const XExposeEvent& e = event.xexpose;
    const IRECT area(e.x, e.y, e.x + e.width, e.y + e.height);
    mExposed = mExposed.Union(&area);
    if (e.count == 0) Repaint(std::exchange(mExposed, IRECT()));
    break;
  }
  case ButtonPress:
    OnButtonPress(event);
    break;
  case ButtonRelease:
    OnButtonRelease(event);
    break;
  case MotionNotify:
    OnMotion(event);
    break;
  case KeyPress:
    OnKeyPress(event);
    break;
  case EnterNotify:
  {
    // The entry point is reported as a movement, so the control under the pointer reacts even if
    // the pointer then rests.
    mPrevX = event.xcrossing.x;
    mPrevY = event.xcrossing.y;
    IMouseMod mod = X11Input::PrimaryMod(event.xcrossing.state);
    OnMouseOver(mPrevX, mPrevY, &mod);
    break;
  }
  case LeaveNotify:
    // Leaving under a drag's grab is not leaving: the capture keeps the control.
    if (event.xcrossing.mode == NotifyNormal && (event.xcrossing.state & kDragButtons) == 0)
    {
      mClicks.Reset();
      OnMouseOut();
    }
    break;
  case DestroyNotify:
    // Destroyed with the host's window: nothing of it is left to draw on or destroy.
    if (event.xdestroywindow.window == mWindow) ReleaseWindow(false);
    break;
  case ClientMessage:
    // The atom travels in a signed long, hence the cast before comparing.
    if (mDeleteAtom != 0 && static_cast<unsigned long>(event.xclient.data.l[0]) == mDeleteAtom)
      CloseWindow();
    break;
  default:
    break;
  }
}

void IGraphicsX11::OnButtonPress(XEvent& event)
{
  const XButtonEvent& e = event.xbutton;
  // Stored before any callback runs, because OnKeyPress reports keys at this position.
  mPrevX = e.x;
  mPrevY = e.y;
  switch (e.button)
  {
  case X11Input::kPrimaryButton:
  case X11Input::kSecondaryButton:
  {
    // The drag keeps the pointer until the release, also outside the window.
    XGrabPointer(mDisplay, mWindow, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, e.time);
    // A secondary press ends the click series, so a primary click on either side of it does not
    // add up to a double click.
    if (e.button == X11Input::kSecondaryButton)
    {
      mClicks.Reset();
      IMouseMod mod = X11Input::SecondaryMod(e.state);
      OnMouseDown(e.x, e.y, &mod);
      break;
    }
    IMouseMod mod = X11Input::PrimaryMod(e.state);
    // Every further quick press counts as a double click too: three in a row give one OnMouseDown
    // and then two OnMouseDblClick.
    if (mClicks.Press(e.time, e.x, e.y) >= 2)
      OnMouseDblClick(e.x, e.y, &mod);
    else
      OnMouseDown(e.x, e.y, &mod);
    break;
  }
  case X11Input::kWheelUp:
  case X11Input::kWheelDown:
  {
    // X11 reports a wheel step as a button press, so it takes no grab and leaves the click series
    // alone.
    IMouseMod mod = X11Input::PrimaryMod(e.state);
    OnMouseWheel(e.x, e.y, &mod, e.button == X11Input::kWheelUp ? 1 : -1);
    break;
  }
  default:
    break;
  }
}

void IGraphicsX11::OnButtonRelease(XEvent& event)
{
  const XButtonEvent& e = event.xbutton;
  // With both drag buttons held, releasing the primary one leaves Button3Mask in the state below,
  // so the grab stays until the secondary one is released as well.
  const unsigned int released = ButtonMask(e.button);
  if (released == 0) return;
  mPrevX = e.x;
  mPrevY = e.y;
  IMouseMod mod = e.button == X11Input::kPrimaryButton ? X11Input::PrimaryMod(e.state)
                                                       : X11Input::SecondaryMod(e.state);
  // The state is the one before this release.
  if ((e.state & kDragButtons & ~released) == 0) XUngrabPointer(mDisplay, e.time);
  OnMouseUp(e.x, e.y, &mod);
}

void IGraphicsX11::OnMotion(XEvent& event)
{
  // Only the latest of the queued movements matters: the drag sends the distance to it.
  while (XCheckTypedWindowEvent(mDisplay, mWindow, MotionNotify, &event))
  {
  }
  // Bound after the loop, which overwrites the event with each later movement it takes from the
  // queue.
  const XMotionEvent& e = event.xmotion;
  mPrevX = e.x;
  mPrevY = e.y;
  // With both buttons held the primary one decides the modifiers of the drag.
  if ((e.state & Button1Mask) != 0)
  {
    IMouseMod mod = X11Input::PrimaryMod(e.state);
    OnMouseDrag(e.x, e.y, &mod);
  }
  else if ((e.state & Button3Mask) != 0)
  {
    IMouseMod mod = X11Input::SecondaryMod(e.state);
    OnMouseDrag(e.x, e.y, &mod);
  }
  else
  {
    IMouseMod mod = X11Input::PrimaryMod(e.state);
    OnMouseOver(e.x, e.y, &mod);
  }
}

void IGraphicsX11::OnKeyPress(XEvent& event)
{
  KeySym keysym = NoSymbol;
  char text[8];
  // Only the keysym is used; the text buffer merely serves the call. A negative key code below
  // means that the framework has no code for the key.
  XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
  const int key = X11Input::KeyCode(keysym);
  if (key >= 0) OnKeyDown(mPrevX, mPrevY, key);
}

// --- Prompts -------------------------------------------------------------------------------------

int IGraphicsX11::ShowMessageBox(const char* text, const char* caption, int)
{
  std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
  return 0;
}

IPopupMenu* IGraphicsX11::CreateIPopupMenu(IPopupMenu*, IRECT*)
{
  ReleaseMouseCapture();
  return nullptr;
}

void IGraphicsX11::CreateTextEntry(IControl*, IText*, IRECT*, const char*, IParam*) {}

void IGraphicsX11::PromptForFile(StrBuf* file, EFileAction, StrBuf* dir, const char*)
{
  if (file != nullptr) file->Set("");
  if (dir != nullptr && dir->GetLength() == 0) dir->Set("~/Desktop");
}

bool IGraphicsX11::PromptForColor(IColor*, const char*)
{
  return false;
}

bool IGraphicsX11::OpenURL(const char*, const char*, const char*, const char*)
{
  return false;
}

bool IGraphicsX11::GetTextFromClipboard(StrBuf* text)
{
  // Emptied even though the call fails, so the caller does not go on with old text.
  text->Set("");
  return false;
}

// --- Paths and resources -------------------------------------------------------------------------

void IGraphicsX11::HostPath(StrBuf* path)
{
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // On an error the caller's path stays as it was.
  if (!error) path->Set(exe.c_str());
}

void IGraphicsX11::PluginPath(StrBuf* path)
{
  if (mBundlePath.GetLength() == 0) return;
  // With "/a/b/X/" the path has no file name, so one parent step only drops the slash and a second
  // gives "/a/b"; with "/a/b/X" one step is enough.
  const std::filesystem::path bundle = std::filesystem::path(mBundlePath.Get()).lexically_normal();
  std::filesystem::path parent =
      bundle.has_filename() ? bundle.parent_path() : bundle.parent_path().parent_path();
  path->Set(parent.c_str());
  path->Append("/");
}

void IGraphicsX11::DesktopPath(StrBuf* path)
{
  path->Set((Home() + "/Desktop").c_str());
}

void IGraphicsX11::AppSupportPath(StrBuf* path, bool isSystem)
{
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset. The temporary string behind c_str() lives only until
  // the end of this statement, so the choice has to stay inside the call.
  path->Set(isSystem                               ? "/etc/xdg"
            : config != nullptr && *config != '\0' ? config
                                                   : (Home() + "/.config").c_str());
}

void IGraphicsX11::SandboxSafeAppSupportPath(StrBuf* path)
{
  path->Set((Home() + "/Music").c_str());
}

KitBitmap* IGraphicsX11::OSLoadBitmap(int, const char* name)
{
  if (name == nullptr) return nullptr;
  // The comparison ignores case, but the file opened always ends in lower-case ".png": "BG.PNG"
  // looks for "BG.png". A name without a dot is compared whole.
  const char* dot = std::strrchr(name, '.');
  if (strcasecmp(dot != nullptr ? dot + 1 : name, "png") != 0) return nullptr;
  const std::filesystem::path file = std::filesystem::path(mBundlePath.Get()) / "resources" /
                                     (std::filesystem::path(name).stem().string() + ".png");
  return KitLoadPNG(file.c_str());
}

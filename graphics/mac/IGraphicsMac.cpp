/*
 * Carries out the editor's window, drawing, prompt, path, cursor and resource operations through
 * Cocoa and CoreGraphics. OpenWindow sets mView and CloseWindow clears it; methods that work on
 * the view test that pointer first, so they can be called with the editor closed. DrawScreen wraps
 * the back buffer, or a doubled copy of it, in an image and paints it into the current context.
 * Bundle paths and bitmaps are looked up through mBundleID, which therefore has to be set before
 * they are asked for.
 */
#include "graphics/mac/IGraphicsMac.h"

#include "core/Log.h"
#include "graphics/IControl.h"
#include "graphics/mac/CustomCocoaWindow.h"
#include "graphics/mac/IGraphicsCocoa.h"

#include <AppKit/NSAlert.h>
#include <AppKit/NSApplication.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSGraphicsContext.h>
#include <AppKit/NSOpenPanel.h>
#include <AppKit/NSPasteboard.h>
#include <AppKit/NSSavePanel.h>
#include <AppKit/NSWindow.h>
#include <AppKit/NSWorkspace.h>
#include <CoreGraphics/CoreGraphics.h>
#include <CoreServices/CoreServices.h>
#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSPathUtilities.h>
#include <Foundation/NSString.h>
#include <Foundation/NSURL.h>
#include <ImagingKit/KitPNG.h>
#include <ImagingKit/KitSysBitmap.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <utility>

namespace
{

// A scale above this is a high-resolution screen, whose device pixels the back buffer covers
// two by two.
constexpr CGFloat kRetinaScale = 1.9;

// A null text leaves the buffer as it was, so a path query that finds nothing keeps the caller's
// earlier string.
void SetFromNSString(StrBuf* out, NSString* text)
{
  if (text != nullptr) out->Set(text->UTF8String());
}

// Every back-buffer pixel as a 2 by 2 block; rows of rowPixels pixels.
void DoublePixels(const KitBitmap& src, KitPixel* dst, int rowPixels)
{
  const KitPixel* bits = src.getBits();
  for (int y = 0; y < src.getHeight(); ++y)
  {
    // Rows are stepped by the row span, which counts pixels and may be larger than the width.
    const KitPixel* in = bits + static_cast<std::ptrdiff_t>(y) * src.getRowSpan();
    // Source row y fills rows 2y and 2y + 1. With rowPixels 280, row 3 starts at pixel 1680 and
    // its twin at 1960.
    KitPixel* top = dst + static_cast<std::ptrdiff_t>(2 * y) * rowPixels;
    KitPixel* bottom = top + rowPixels;
    for (int x = 0; x < src.getWidth(); ++x)
      top[2 * x] = top[2 * x + 1] = bottom[2 * x] = bottom[2 * x + 1] = in[x];
  }
}

} // namespace

IGraphicsMac::IGraphicsMac(IEffectBase* plug, int width, int height, int fps)
    : IGraphics(plug, width, height, fps)
{
  NSApplicationLoad();
}

IGraphicsMac::~IGraphicsMac()
{
  // The view must lose its link to this object before the object is gone. In a destructor the call
  // reaches this class's CloseWindow, not an override further down.
  CloseWindow();
  // The colour space came from a Copy or Create function, so its reference is owned here.
  if (mColorSpace != nullptr) CGColorSpaceRelease(mColorSpace);
}

// --- Drawing -------------------------------------------------------------------------------------

bool IGraphicsMac::DrawScreen(IRECT*)
{
  if (mView == nullptr) return false;
  NSGraphicsContext* current = NSGraphicsContext::currentContext();
  // A second context over the same port, marked as flipped. Outside a drawing pass there is no
  // current context, the port stays null and the method answers false.
  NSGraphicsContext* flipped =
      current != nullptr
          ? NSGraphicsContext::graphicsContextWithGraphicsPort(current->graphicsPort(), true)
          : nullptr;
  CGContextRef port = flipped != nullptr ? flipped->CGContext() : nullptr;
  if (port == nullptr) return false;

  // Chosen at the first draw and kept for the object's lifetime.
  if (mColorSpace == nullptr)
  {
    const int version = GetUserOSVersion();
    // A failed version query counts as 10.4. Below 10.7, for instance at 0x1068, or when the
    // display has no colour space to give, device RGB is used.
    if ((version != 0 ? version : 0x1040) >= 0x1070)
      mColorSpace = CGDisplayCopyColorSpace(CGMainDisplayID());
    if (mColorSpace == nullptr) mColorSpace = CGColorSpaceCreateDeviceRGB();
  }

  const KitSysBitmap* back = mBackBuffer.get();
  if (back == nullptr || back->getBits() == nullptr) return false;
  const void* pixels = back->getBits();
  auto width = static_cast<size_t>(back->getWidth());
  auto height = static_cast<size_t>(back->getHeight());
  size_t rowBytes = static_cast<size_t>(back->getRowSpan()) * sizeof(KitPixel);

  // One unit converted to device space gives the screen's scale, about 1 or 2. The sign depends on
  // the context's transform, hence the absolute value.
  if (std::abs(CGContextConvertSizeToDeviceSpace(port, CGSizeMake(1, 1)).width) > kRetinaScale)
  {
    // Rounds the doubled row up to a multiple of four pixels: width 140 gives 280, width 141 gives
    // 284 rather than 282.
    const int rowPixels = (2 * back->getWidth() + 3) & ~3;
    // There are twice as many rows as in the back buffer, and the 32 extra bytes leave room to
    // move the start up to a 32-byte boundary, which takes at most 31. If the buffer cannot be
    // had, the undoubled pixels are drawn instead.
    const size_t bytes = static_cast<size_t>(rowPixels) * sizeof(KitPixel) * 2 * height + 32;
    if (unsigned char* raw = mRetinaBuffer.Resize(static_cast<int>(bytes)))
    {
      auto* doubled = reinterpret_cast<KitPixel*>((reinterpret_cast<std::uintptr_t>(raw) + 31) &
                                                  ~static_cast<std::uintptr_t>(31));
      DoublePixels(*back, doubled, rowPixels);
      pixels = doubled;
      width *= 2;
      height *= 2;
      rowBytes = static_cast<size_t>(rowPixels) * sizeof(KitPixel);
    }
  }

  // The provider refers to the pixels without copying them and gets no release callback, so the
  // back buffer or mRetinaBuffer keeps ownership and must stay in place while the image is in use.
  CGDataProviderRef provider =
      CGDataProviderCreateWithData(nullptr, pixels, rowBytes * height, nullptr);
  // Eight bits per component and 32 per pixel; the alpha byte is skipped, so the buffer is painted
  // as opaque.
  CGImageRef image = CGImageCreate(width, height, 8, 32, rowBytes, mColorSpace,
                                   kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrderDefault, provider,
                                   nullptr, false, kCGRenderingIntentDefault);
  // The image holds its own reference to the provider.
  CGDataProviderRelease(provider);
  if (image != nullptr)
  {
    // The target is in points, not pixels, so a doubled 280 by 1234 image covers the same 140 by
    // 617 area as the plain one.
    CGContextDrawImage(port, CGRectMake(0, 0, mWidth, mHeight), image);
    CGImageRelease(image);
  }
  return true;
}

bool IGraphicsMac::MeasureIText(IText* text, const char* str, IRECT* rect)
{
  NSAutoreleasePool pool;
  return DrawIText(text, str, rect, true);
}

void IGraphicsMac::Resize(int width, int height)
{
  if (width == mWidth && height == mHeight) return;
  IGraphics::Resize(width, height);
  // With the editor closed only the base class takes the new size.
  if (mView != nullptr) mView->setFrameSize(NSMakeSize(width, height));
}

// --- Window --------------------------------------------------------------------------------------

bool IGraphicsMac::WindowIsOpen()
{
  return mView != nullptr;
}

const char* IGraphicsMac::GetGUIAPI()
{
  return "Cocoa GUI";
}

void* IGraphicsMac::OpenWindow(void* parentView)
{
  // There is one view at a time; overwriting mView without closing would leave the old view
  // attached to this object.
  CloseWindow();
  NSAutoreleasePool pool;
  mView = IGraphicsCocoa::alloc()->initWithIGraphics(this);
  if (parentView != nullptr) static_cast<NSView*>(parentView)->addSubview(mView);
  // Has to follow the assignment of mView, because UpdateTooltips returns at once without a view.
  UpdateTooltips();
  // Converted to NSView* before it becomes void*, because callers such as AttachSubWindow cast the
  // pointer back to NSView*. GetWindow does the same.
  return static_cast<NSView*>(mView);
}

void* IGraphicsMac::OpenCocoaWindow(void* parentView)
{
  return OpenWindow(parentView);
}

void IGraphicsMac::CloseWindow()
{
  if (mView == nullptr) return;
  // The timer holds the view; once it stops, this reference may be the last one.
  NSRef<IGraphicsCocoa> view = NSRef<IGraphicsCocoa>::retaining(std::exchange(mView, nullptr));
  // mView is already null here, so a nested CloseWindow returns at once and WindowIsOpen answers
  // false.
  view->removeAllToolTips();
  view->killTimer();
  // Only a view that still belongs to this object is detached, and that happens before it leaves
  // its superview.
  if (view->graphics() == this)
  {
    view->detachGraphics();
    view->removeFromSuperview();
  }
}

void* IGraphicsMac::GetWindow()
{
  return static_cast<NSView*>(mView);
}

void IGraphicsMac::AttachSubWindow(void* hostWindow)
{
  NSAutoreleasePool pool;
  // The wrapper's reference is ours until the window is closed.
  NSWindow* host = NSWindow::alloc()->initWithWindowRef(static_cast<WindowRef>(hostWindow));
  // Without a host window nothing is opened and mParentWindow stays as it was.
  if (host == nullptr) return;
  host->setCanHide(true);
  host->setReleasedWhenClosed(true);

  const NSRect frame = host->frame();
  // Centres the editor in a wider host, on whole points: a host of 201 and an editor of 140 give
  // 30, not 30.5. Otherwise it starts at the host's left edge. Cocoa's origin is the lower left
  // corner, so the editor sits at the bottom.
  const CGFloat offset =
      frame.size.width > mWidth ? std::floor((frame.size.width - mWidth) * 0.5) : 0;
  NSWindow* child = CustomCocoaWindow::alloc()->initWithContentRect(
      NSMakeRect(frame.origin.x + offset, frame.origin.y, mWidth, mHeight), NSBorderlessWindowMask,
      NSBackingStoreBuffered, false);
  child->setOpaque(true);
  child->setCanHide(true);
  child->setHasShadow(false);
  // Closing the child in RemoveSubWindow gives back the reference from its creation.
  child->setReleasedWhenClosed(true);

  // The child's content view keeps the editor view; the creation reference is not needed.
  static_cast<NSView*>(OpenWindow(child->contentView()))->release();

  host->addChildWindow(child, NSWindowAbove);
  host->orderFront(nullptr);
  host->display();
  // Runs from the run loop about 0.05 seconds later, after this method has returned, to bring the
  // child to the front once the host window is ordered in.
  child->performSelectorAfterDelay(sel_registerName("orderFront:"), nullptr, 0.05);
  mParentWindow = host;
}

void IGraphicsMac::RemoveSubWindow()
{
  if (mParentWindow == nullptr) return;
  NSAutoreleasePool pool;
  // Cleared first, so a second call finds nothing to remove.
  NSWindow* host = std::exchange(mParentWindow, nullptr);
  // AttachSubWindow added the editor's window as a child of the host. The extra reference is
  // needed because close() releases the one from creation, while removeChildWindow still uses the
  // object afterwards.
  NSRef<NSWindow> child = NSRef<NSWindow>::retaining(host->childWindows()->firstObject());
  // The view goes before the window that contains it.
  CloseWindow();
  if (child) child->orderOut(nullptr);
  host->orderOut(nullptr);
  if (child)
  {
    child->close();
    host->removeChildWindow(child.get());
  }
  // Comes last: the host is released when closed, so it must not be used after this line.
  host->close();
}

// --- Prompts -------------------------------------------------------------------------------------

void IGraphicsMac::ForceEndUserEdit()
{
  if (mView != nullptr) mView->endUserInput();
}

int IGraphicsMac::ShowMessageBox(const char* text, const char* caption, int type)
{
  NSAutoreleasePool pool;
  NSRef<NSAlert> alert(NSAlert::alloc());
  alert->setMessageText(ToNSString(caption));
  alert->setInformativeText(ToNSString(text));
  alert->setAlertStyle(NSInformationalAlertStyle);
  switch (type)
  {
  case 4:
    alert->addButtonWithTitle(ToNSString("Yes"));
    alert->addButtonWithTitle(ToNSString("No"));
    break;
  case 3:
    alert->addButtonWithTitle(ToNSString("Yes"));
    alert->addButtonWithTitle(ToNSString("No"));
    alert->addButtonWithTitle(ToNSString("Cancel"));
    break;
  case 1:
    alert->addButtonWithTitle(ToNSString("OK"));
    alert->addButtonWithTitle(ToNSString("Cancel"));
    break;
  default:
    alert->addButtonWithTitle(ToNSString("OK"));
    break;
  }
  // Buttons count in the order they were added, so the answer follows position, not title: Yes,
  // No, Cancel give 1, 7, 2, while the Cancel of an OK/Cancel alert is second and gives 7.
  switch (alert->runModal())
  {
  case NSAlertFirstButtonReturn:
    return 1;
  case NSAlertSecondButtonReturn:
    return 7;
  case NSAlertThirdButtonReturn:
    return 2;
  default:
    return 0;
  }
}

IPopupMenu* IGraphicsMac::CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect)
{
  // Comes before the checks, so the capture ends even when no menu is shown.
  ReleaseMouseCapture();
  if (mView == nullptr || menu == nullptr || textRect == nullptr) return nullptr;
  return mView->createIPopupMenu(menu, ToViewRect(mHeight, *textRect));
}

void IGraphicsMac::CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                                   IParam* param)
{
  if (mView == nullptr || text == nullptr || textRect == nullptr) return;
  mView->createTextEntry(control, param, text, str, ToViewRect(mHeight, *textRect));
}

void IGraphicsMac::PromptForFile(StrBuf* file, EFileAction action, StrBuf* dir,
                                 const char* extensions)
{
  if (!WindowIsOpen())
  {
    file->Set("");
    return;
  }
  NSAutoreleasePool pool;
  // Stands in for a missing directory, so the code below can read and write dir without further
  // tests.
  StrBuf noDir;
  if (dir == nullptr) dir = &noDir;
  NSString* startName = ToNSString(file->Get());
  if (dir->GetLength() == 0) dir->Set("~/Desktop");
  NSString* startDir = ToNSString(dir->Get());
  // Emptied only after startName was read from it. From here a cancelled panel leaves the file as
  // "", while dir keeps the starting folder.
  file->Set("");
  NSArray<NSString>* types = ToNSString(extensions != nullptr ? extensions : "")
                                 ->componentsSeparatedByString(ToNSString(" "));

  NSSavePanel* panel = nullptr;
  if (action == kFileSave)
  {
    panel = NSSavePanel::savePanel();
    panel->setAllowsOtherFileTypes(false);
  }
  else
  {
    NSOpenPanel* open = NSOpenPanel::openPanel();
    open->setCanChooseFiles(true);
    open->setCanChooseDirectories(false);
    open->setResolvesAliases(true);
    panel = open;
  }
  panel->setAllowedFileTypes(types);
  // A file URL would take "~" literally, so it is expanded first.
  if (startDir != nullptr)
    panel->setDirectoryURL(NSURL::fileURLWithPath(startDir->stringByExpandingTildeInPath()));
  panel->setNameFieldStringValue(startName);
  if (panel->runModal() != NSModalResponseOK) return;

  // NSOpenPanel derives from NSSavePanel, so the cast tells which kind was run; an open panel
  // reports a list, of which the first entry counts.
  auto* open = dynamic_cast<NSOpenPanel*>(panel);
  NSURL* chosen = open != nullptr ? open->URLs()->firstObject() : panel->URL();
  if (chosen == nullptr) return;
  NSString* path = chosen->path();
  file->Set(path->UTF8String());
  // A choice of "/tmp/set/a.png" sets the folder to "/tmp/set/".
  dir->Set(path->stringByDeletingLastPathComponent()->UTF8String());
  dir->Append("/");
}

bool IGraphicsMac::PromptForColor(IColor*, const char*)
{
  return false;
}

bool IGraphicsMac::OpenURL(const char* url, const char*, const char*, const char*)
{
  if (url == nullptr) return false;
  NSAutoreleasePool pool;
  NSString* text = ToNSString(url);
  if (text == nullptr) return false;
  // A plain path has no scheme and needs a file URL. URLWithString gives null for malformed text,
  // which ends as false.
  NSURL* address = std::strstr(url, "http") != nullptr ? NSURL::URLWithString(text)
                                                       : NSURL::fileURLWithPath(text);
  return address != nullptr && NSWorkspace::sharedWorkspace()->openURL(address);
}

bool IGraphicsMac::GetTextFromClipboard(StrBuf* text)
{
  NSAutoreleasePool pool;
  NSString* clip = NSPasteboard::generalPasteboard()->stringForType(NSPasteboardTypeString);
  // Without text on the clipboard the buffer is emptied, not left alone.
  text->Set(clip != nullptr ? clip->UTF8String() : "");
  return clip != nullptr;
}

// --- Paths ---------------------------------------------------------------------------------------

void IGraphicsMac::HostPath(StrBuf* path)
{
  NSAutoreleasePool pool;
  if (NSBundle* bundle = NSBundle::bundleWithIdentifier(ToNSString(mBundleID.Get())))
    SetFromNSString(path, bundle->executablePath());
}

void IGraphicsMac::PluginPath(StrBuf* path)
{
  NSAutoreleasePool pool;
  NSBundle* bundle = NSBundle::bundleWithIdentifier(ToNSString(mBundleID.Get()));
  if (bundle == nullptr || bundle->bundlePath() == nullptr) return;
  // A bundle at "/Plug-Ins/Foo.component" gives "/Plug-Ins/".
  path->Set(bundle->bundlePath()->stringByDeletingLastPathComponent()->UTF8String());
  path->Append("/");
}

void IGraphicsMac::DesktopPath(StrBuf* path)
{
  NSAutoreleasePool pool;
  SetFromNSString(path,
                  NSSearchPathForDirectoriesInDomains(NSDesktopDirectory, NSUserDomainMask, true)
                      ->firstObject());
}

void IGraphicsMac::AppSupportPath(StrBuf* path, bool isSystem)
{
  NSAutoreleasePool pool;
  // The system variant searches the local domain, under "/Library", the other one the user's own
  // Library folder. The path is only looked up, not created.
  SetFromNSString(path, NSSearchPathForDirectoriesInDomains(
                            NSApplicationSupportDirectory,
                            isSystem ? NSLocalDomainMask : NSUserDomainMask, true)
                            ->firstObject());
}

void IGraphicsMac::SandboxSafeAppSupportPath(StrBuf* path)
{
  NSAutoreleasePool pool;
  // In a sandboxed host NSHomeDirectory answers the host's container instead of the user's real
  // home.
  SetFromNSString(path, NSHomeDirectory());
  path->Append("/Music");
}

// --- Cursor, tooltips, resources -----------------------------------------------------------------

void IGraphicsMac::HideMouseCursor()
{
  // CoreGraphics counts hide and show calls, so the flag keeps one hide matched with one show.
  if (mCursorHidden) return;
  const CGDirectDisplayID display = CGMainDisplayID();
  if (CGDisplayHideCursor(display) == kCGErrorSuccess) mCursorHidden = true;
  const NSPoint mouse = NSEvent::mouseLocation();
  mCursorSavedX = static_cast<int>(mouse.x);
  // Cocoa measures y from the bottom, CGDisplayMoveCursorToPoint from the top: y 700 on a display
  // 900 high is saved as 200.
  mCursorSavedY = static_cast<int>(CGRectGetHeight(CGDisplayBounds(display)) - mouse.y);
}

void IGraphicsMac::ShowMouseCursor()
{
  if (!mCursorHidden) return;
  const CGDirectDisplayID display = CGMainDisplayID();
  // Moved back while still hidden, so the jump is not seen. If showing fails, the flag stays set
  // and the next call tries again.
  CGDisplayMoveCursorToPoint(display, CGPointMake(mCursorSavedX, mCursorSavedY));
  if (CGDisplayShowCursor(display) == kCGErrorSuccess) mCursorHidden = false;
}

void IGraphicsMac::UpdateTooltips()
{
  if (mView == nullptr || !mTooltipsEnabled) return;
  // Areas from an earlier call would otherwise pile up and outlast controls that are now hidden.
  mView->removeAllToolTips();
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    const IControl* control = mControls.Get(i);
    if (!control->IsHidden() && !control->GetTargetRECT()->Empty())
      mView->registerToolTip(*control->GetTargetRECT());
  }
}

KitBitmap* IGraphicsMac::OSLoadBitmap(int, const char* name)
{
  if (name == nullptr) return nullptr;
  NSAutoreleasePool pool;
  const char* dot = std::strrchr(name, '.');
  // The comparison ignores case, so "bg.PNG" passes. A name without a dot is compared whole, so
  // "bg" is refused.
  if (strcasecmp(dot != nullptr ? dot + 1 : name, "png") != 0) return nullptr;

  NSBundle* bundle = NSBundle::bundleWithIdentifier(ToNSString(mBundleID.Get()));
  NSString* fullName = ToNSString(name);
  if (bundle == nullptr || fullName == nullptr) return nullptr;
  // Folders in the name are dropped: "a/knob.png" and "b/knob.png" find the same resource, so base
  // names have to be unique.
  NSString* path = bundle->pathForResource(
      fullName->lastPathComponent()->stringByDeletingPathExtension(), ToNSString("png"));
  if (path == nullptr || path->length() == 0) return nullptr;
  return KitLoadPNG(path->UTF8String());
}

int IGraphicsMac::GetUserOSVersion()
{
  SInt32 version = 0;
  // DrawScreen relies on 0 to recognise a failed query.
  if (Gestalt(gestaltSystemVersion, &version) != noErr) version = 0;
  Trace("GetUserOSVersion", __LINE__, "%x", static_cast<unsigned>(version));
  return version;
}

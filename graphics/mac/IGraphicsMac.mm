#include "graphics/mac/IGraphicsMac.h"

#include "au/cf/CFStrings.h"
#include "core/Log.h"
#include "graphics/IControl.h"
#include "graphics/mac/CocoaCompat.h"
#include "graphics/mac/CustomCocoaWindow.h"
#include "graphics/mac/IGraphicsCocoa.h"

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <ImagingKit/KitPNG.h>
#include <ImagingKit/KitSysBitmap.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{

// A scale above this is a high-resolution screen, whose device pixels the back buffer covers
// two by two.
constexpr CGFloat kRetinaScale = 1.9;

IGraphicsCocoa* ViewOf(objc_object* view)
{
  return (IGraphicsCocoa*)view;
}

void SetFromNSString(StrBuf* out, NSString* text)
{
  if (text != nil) out->Set([text UTF8String]);
}

// The file-system path of a URL the caller owns, which it releases; "" when it has none.
std::string TakePath(CFURLRef url)
{
  const tovrix::CFRef<CFURLRef> owned(url);
  char path[PATH_MAX] = "";
  if (url == nullptr) return path;
  const bool ok =
      CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path);
  return ok ? path : "";
}

// The loaded bundle of the identifier; the registry keeps it.
CFBundleRef BundleWithIdentifier(const char* identifier)
{
  const tovrix::CFRef<CFStringRef> name = tovrix::makeCFString(identifier);
  return name ? CFBundleGetBundleWithIdentifier(name.get()) : nullptr;
}

// Every back-buffer pixel once (scale 1) or as a 2 by 2 block (scale 2), opaque: the layout's
// alpha byte is not the pixel's opacity. Rows of rowPixels pixels.
void CopyOpaque(const KitBitmap& src, KitPixel* dst, int rowPixels, int scale)
{
  const KitPixel* bits = src.getBits();
  for (int y = 0; y < src.getHeight(); ++y)
  {
    const KitPixel* in = bits + static_cast<std::ptrdiff_t>(y) * src.getRowSpan();
    KitPixel* row = dst + static_cast<std::ptrdiff_t>(scale * y) * rowPixels;
    for (int x = 0; x < src.getWidth(); ++x)
    {
      KitPixel p = in[x];
      reinterpret_cast<unsigned char*>(&p)[0] = 0xFF;
      for (int i = 0; i < scale; ++i)
        row[scale * x + i] = p;
    }
    for (int i = 1; i < scale; ++i)
      std::memcpy(row + static_cast<std::ptrdiff_t>(i) * rowPixels, row,
                  sizeof(KitPixel) * static_cast<size_t>(rowPixels));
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
  CloseWindow();
}

// --- Drawing -------------------------------------------------------------------------------------

bool IGraphicsMac::DrawScreen(IRECT*)
{
  if (mView == nullptr) return false;
  NSGraphicsContext* context = [NSGraphicsContext currentContext];
  if (context == nil) return false;
  const KitSysBitmap* back = mBackBuffer.get();
  if (back == nullptr || back->getBits() == nullptr) return false;

  int scale = TvxDeviceScale(ViewOf(mView)) > kRetinaScale ? 2 : 1;
  int width = back->getWidth() * scale;
  int height = back->getHeight() * scale;
  int rowPixels = scale == 2 ? (width + 3) & ~3 : width;
  unsigned char* raw = mRetinaBuffer.Resize(rowPixels * 4 * height + 32);
  if (raw == nullptr && scale == 2)
  {
    // Too large to double: the back buffer as it is, scaled by the window system.
    scale = 1;
    width = rowPixels = back->getWidth();
    height = back->getHeight();
    raw = mRetinaBuffer.Resize(rowPixels * 4 * height + 32);
  }
  if (raw == nullptr) return false;
  auto* pixels = reinterpret_cast<KitPixel*>((reinterpret_cast<std::uintptr_t>(raw) + 31) &
                                             ~static_cast<std::uintptr_t>(31));
  CopyOpaque(*back, pixels, rowPixels, scale);

  unsigned char* planes[1] = {reinterpret_cast<unsigned char*>(pixels)};
  NSBitmapImageRep* image =
      [[NSBitmapImageRep alloc] initWithBitmapDataPlanes:planes
                                              pixelsWide:width
                                              pixelsHigh:height
                                           bitsPerSample:8
                                         samplesPerPixel:4
                                                hasAlpha:YES
                                                isPlanar:NO
                                          colorSpaceName:NSDeviceRGBColorSpace
                                            bitmapFormat:NSBitmapFormatAlphaFirst
                                             bytesPerRow:rowPixels * 4
                                            bitsPerPixel:32];
  if (image != nil)
  {
    // Each doubled pixel lands on one device pixel; nothing is smoothed.
    const NSImageInterpolation interpolation = [context imageInterpolation];
    [context setImageInterpolation:NSImageInterpolationNone];
    [image drawInRect:NSMakeRect(0, 0, mWidth, mHeight)];
    [context setImageInterpolation:interpolation];
    [image release];
  }
  return true;
}

bool IGraphicsMac::MeasureIText(IText* text, const char* str, IRECT* rect)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const bool result = DrawIText(text, str, rect, true);
  [pool release];
  return result;
}

void IGraphicsMac::Resize(int width, int height)
{
  if (width == mWidth && height == mHeight) return;
  IGraphics::Resize(width, height);
  if (mView != nullptr) [ViewOf(mView) setFrameSize:NSMakeSize(width, height)];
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
  CloseWindow();
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  IGraphicsCocoa* view = [[IGraphicsCocoa alloc] initWithIGraphics:this];
  mView = (objc_object*)view;
  if (parentView != nullptr) [(NSView*)parentView addSubview:view];
  UpdateTooltips();
  [pool release];
  return view;
}

void* IGraphicsMac::OpenCocoaWindow(void* parentView)
{
  return OpenWindow(parentView);
}

void IGraphicsMac::CloseWindow()
{
  if (mView == nullptr) return;
  // The timer holds the view; once it stops, this reference may be the last one.
  IGraphicsCocoa* view = [ViewOf(mView) retain];
  mView = nullptr;
  [view removeAllToolTips];
  [view killTimer];
  if ([view graphics] == this)
  {
    [view detachGraphics];
    [view removeFromSuperview];
  }
  [view release];
}

void* IGraphicsMac::GetWindow()
{
  return mView;
}

void IGraphicsMac::AttachSubWindow(void* hostWindow)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  // The host window's object is ours until RemoveSubWindow closes it.
  NSWindow* host = TvxRetainHostWindow(hostWindow);
  if (host == nil)
  {
    [pool release];
    return;
  }
  [host setCanHide:YES];

  const NSRect frame = [host frame];
  const CGFloat offset =
      frame.size.width > mWidth ? std::floor((frame.size.width - mWidth) * 0.5) : 0;
  NSWindow* child = [[CustomCocoaWindow alloc]
      initWithContentRect:NSMakeRect(frame.origin.x + offset, frame.origin.y, mWidth, mHeight)
                styleMask:NSBorderlessWindowMask
                  backing:NSBackingStoreBuffered
                    defer:NO];
  [child setOpaque:YES];
  [child setCanHide:YES];
  [child setHasShadow:NO];
  [child setReleasedWhenClosed:YES];

  // The child's content view keeps the editor view; the creation reference is not needed.
  [(NSView*)OpenWindow([child contentView]) release];

  [host addChildWindow:child ordered:NSWindowAbove];
  [host orderFront:nil];
  [host display];
  [child performSelector:@selector(orderFront:) withObject:nil afterDelay:0.05];
  mParentWindow = (objc_object*)host;
  [pool release];
}

void IGraphicsMac::RemoveSubWindow()
{
  if (mParentWindow == nullptr) return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSWindow* host = (NSWindow*)mParentWindow;
  mParentWindow = nullptr;
  NSArray* children = [host childWindows];
  NSWindow* child = [children count] > 0 ? [[[children objectAtIndex:0] retain] autorelease] : nil;
  CloseWindow();
  [child orderOut:nil];
  [host orderOut:nil];
  if (child != nil)
  {
    [child close];
    [host removeChildWindow:child];
  }
  TvxCloseHostWindow(host);
  [pool release];
}

// --- Prompts -------------------------------------------------------------------------------------

void IGraphicsMac::ForceEndUserEdit()
{
  if (mView != nullptr) [ViewOf(mView) endUserInput];
}

int IGraphicsMac::ShowMessageBox(const char* text, const char* caption, int type)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSAlert* alert = [[[NSAlert alloc] init] autorelease];
  [alert setMessageText:ToNSString(caption)];
  [alert setInformativeText:ToNSString(text)];
  [alert setAlertStyle:NSAlertStyleInformational];
  switch (type)
  {
  case 4:
    [alert addButtonWithTitle:ToNSString("Yes")];
    [alert addButtonWithTitle:ToNSString("No")];
    break;
  case 3:
    [alert addButtonWithTitle:ToNSString("Yes")];
    [alert addButtonWithTitle:ToNSString("No")];
    [alert addButtonWithTitle:ToNSString("Cancel")];
    break;
  case 1:
    [alert addButtonWithTitle:ToNSString("OK")];
    [alert addButtonWithTitle:ToNSString("Cancel")];
    break;
  default:
    [alert addButtonWithTitle:ToNSString("OK")];
    break;
  }
  int result = 0;
  switch ([alert runModal])
  {
  case NSAlertFirstButtonReturn:
    result = 1;
    break;
  case NSAlertSecondButtonReturn:
    result = 7;
    break;
  case NSAlertThirdButtonReturn:
    result = 2;
    break;
  default:
    break;
  }
  [pool release];
  return result;
}

IPopupMenu* IGraphicsMac::CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect)
{
  ReleaseMouseCapture();
  if (mView == nullptr || menu == nullptr || textRect == nullptr) return nullptr;
  return [ViewOf(mView) createIPopupMenu:(menu):(ToViewRect(mHeight, *textRect))];
}

void IGraphicsMac::CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                                   IParam* param)
{
  if (mView == nullptr || text == nullptr || textRect == nullptr) return;
  [ViewOf(mView) createTextEntry:(control):(param):(text):(str):(ToViewRect(mHeight, *textRect))];
}

void IGraphicsMac::PromptForFile(StrBuf* file, EFileAction action, StrBuf* dir,
                                 const char* extensions)
{
  if (!WindowIsOpen())
  {
    file->Set("");
    return;
  }
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  StrBuf noDir;
  if (dir == nullptr) dir = &noDir;
  NSString* startName = ToNSString(file->Get());
  if (dir->GetLength() == 0) dir->Set("~/Desktop");
  NSString* startDir = ToNSString(dir->Get());
  file->Set("");
  NSArray* types = [ToNSString(extensions != nullptr ? extensions : "")
      componentsSeparatedByString:ToNSString(" ")];

  NSSavePanel* panel = nil;
  if (action == kFileSave)
  {
    panel = [NSSavePanel savePanel];
    [panel setAllowsOtherFileTypes:NO];
  }
  else
  {
    NSOpenPanel* open = [NSOpenPanel openPanel];
    [open setCanChooseFiles:YES];
    [open setCanChooseDirectories:NO];
    [open setResolvesAliases:YES];
    panel = open;
  }
  [panel setAllowedFileTypes:types];
  if (startDir != nil && startName != nil &&
      TvxRunFilePanel(panel, startDir, startName) == NSModalResponseOK)
  {
    NSURL* chosen = [panel isKindOfClass:[NSOpenPanel class]]
                        ? [[(NSOpenPanel*)panel URLs] lastObject]
                        : [panel URL];
    if (NSString* path = [chosen path])
    {
      file->Set([path UTF8String]);
      dir->Set([[path stringByDeletingLastPathComponent] UTF8String]);
      dir->Append("/");
    }
  }
  [pool release];
}

bool IGraphicsMac::PromptForColor(IColor*, const char*)
{
  return false;
}

bool IGraphicsMac::OpenURL(const char* url, const char*, const char*, const char*)
{
  if (url == nullptr) return false;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  bool opened = false;
  if (NSString* text = ToNSString(url))
  {
    NSURL* address = std::strstr(url, "http") != nullptr ? [NSURL URLWithString:text]
                                                         : [NSURL fileURLWithPath:text];
    opened = address != nil && [[NSWorkspace sharedWorkspace] openURL:address];
  }
  [pool release];
  return opened;
}

bool IGraphicsMac::GetTextFromClipboard(StrBuf* text)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSString* clip = [[NSPasteboard generalPasteboard] stringForType:NSPasteboardTypeString];
  text->Set(clip != nil ? [clip UTF8String] : "");
  [pool release];
  return clip != nil;
}

// --- Paths ---------------------------------------------------------------------------------------

void IGraphicsMac::HostPath(StrBuf* path)
{
  if (CFBundleRef bundle = BundleWithIdentifier(mBundleID.Get()))
  {
    const std::string executable = TakePath(CFBundleCopyExecutableURL(bundle));
    if (!executable.empty()) path->Set(executable.c_str());
  }
}

void IGraphicsMac::PluginPath(StrBuf* path)
{
  CFBundleRef bundle = BundleWithIdentifier(mBundleID.Get());
  if (bundle == nullptr) return;
  const std::string location = TakePath(CFBundleCopyBundleURL(bundle));
  if (location.empty()) return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, [ToNSString(location.c_str()) stringByDeletingLastPathComponent]);
  path->Append("/");
  [pool release];
}

void IGraphicsMac::DesktopPath(StrBuf* path)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, [NSSearchPathForDirectoriesInDomains(NSDesktopDirectory, NSUserDomainMask,
                                                             YES) firstObject]);
  [pool release];
}

void IGraphicsMac::AppSupportPath(StrBuf* path, bool isSystem)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, [NSSearchPathForDirectoriesInDomains(
                            NSApplicationSupportDirectory,
                            isSystem ? NSLocalDomainMask : NSUserDomainMask, YES) firstObject]);
  [pool release];
}

void IGraphicsMac::SandboxSafeAppSupportPath(StrBuf* path)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  SetFromNSString(path, NSHomeDirectory());
  path->Append("/Music");
  [pool release];
}

// --- Cursor, tooltips, resources -----------------------------------------------------------------

void IGraphicsMac::HideMouseCursor()
{
  if (mCursorHidden) return;
  if (TvxHideCursor()) mCursorHidden = true;
  const NSPoint mouse = [NSEvent mouseLocation];
  mCursorSavedX = static_cast<int>(mouse.x);
  mCursorSavedY = static_cast<int>(TvxMainDisplayHeight() - mouse.y);
}

void IGraphicsMac::ShowMouseCursor()
{
  if (!mCursorHidden) return;
  TvxMoveCursor(mCursorSavedX, mCursorSavedY);
  if (TvxShowCursor()) mCursorHidden = false;
}

void IGraphicsMac::UpdateTooltips()
{
  if (mView == nullptr || !mTooltipsEnabled) return;
  IGraphicsCocoa* view = ViewOf(mView);
  [view removeAllToolTips];
  for (int i = 0; i < mControls.GetSize(); ++i)
  {
    const IControl* control = mControls.Get(i);
    if (!control->IsHidden() && !control->GetTargetRECT()->Empty())
      [view registerToolTip:*control->GetTargetRECT()];
  }
}

KitBitmap* IGraphicsMac::OSLoadBitmap(int, const char* name)
{
  if (name == nullptr) return nullptr;
  const char* dot = std::strrchr(name, '.');
  if (strcasecmp(dot != nullptr ? dot + 1 : name, "png") != 0) return nullptr;

  CFBundleRef bundle = BundleWithIdentifier(mBundleID.Get());
  if (bundle == nullptr) return nullptr;
  // The last path component without its extension; no Cocoa object is needed for that, so
  // opening an editor's context makes none.
  std::string base = name;
  base = base.substr(base.find_last_of('/') + 1);
  base = base.substr(0, base.find_last_of('.'));
  const tovrix::CFRef<CFStringRef> resource = tovrix::makeCFString(base);
  if (!resource) return nullptr;
  const std::string path =
      TakePath(CFBundleCopyResourceURL(bundle, resource.get(), CFSTR("png"), nullptr));
  return path.empty() ? nullptr : KitLoadPNG(path.c_str());
}

int IGraphicsMac::GetUserOSVersion()
{
  SInt32 version = 0;
  if (Gestalt(gestaltSystemVersion, &version) != noErr) version = 0;
  Trace("GetUserOSVersion", __LINE__, "%x", static_cast<unsigned>(version));
  return version;
}

/*
 * Converts areas of the back buffer to the window's pixel format and sends them to the X server.
 * The constructor tries a shared segment first and falls back to ordinary memory; mShared records
 * which one it got and decides how Put sends and how the destructor frees. Without a usable image
 * mImage stays null, Put does nothing and PixelOf gives 0. The display is borrowed and must stay
 * open until the image is destroyed.
 */
#include "graphics/x11/X11BackingImage.h"

#include "ImagingKit/KitBitmap.h"
#include "graphics/x11/X11ErrorTrap.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace
{
// The shift that puts an 8-bit channel into the top byte of a channel mask (masks of more than
// 8 bits take the value in their top bits; of fewer, its top bits).
int ChannelShift(unsigned long mask)
{
  // A mask of 0xFF0000 is 24 bits wide and gives 16; a 5-bit mask of 0x1F gives -3, a shift to the
  // right.
  if (mask == 0) return 0;
  return std::bit_width(mask) - 8;
}

unsigned long Place(int value, int shift, unsigned long mask)
{
  // Red 200 under mask 0xF800 is shifted left by 8 to 0xC800; blue 200 under 0x1F is shifted right
  // by 3 to 25. The mask cuts off low bits that would spill into the neighbouring channel.
  const auto v = static_cast<unsigned long>(value);
  return (shift >= 0 ? v << shift : v >> -shift) & mask;
}
} // namespace

X11BackingImage::X11BackingImage(Display* display, Visual* visual, int depth, int width, int height)
    : mDisplay(display)
{
  // The shifts only make sense where the masks place the channels directly in the pixel, as
  // TrueColor does.
  if (visual == nullptr || visual->c_class != TrueColor || width <= 0 || height <= 0) return;
  mRedShift = ChannelShift(visual->red_mask);
  mGreenShift = ChannelShift(visual->green_mask);
  mBlueShift = ChannelShift(visual->blue_mask);
  if (MakeShared(visual, depth, width, height)) return;

  // Rows are padded to 32 bits, and the 0 lets Xlib work out bytes_per_line, so the data can be
  // allocated only after the image exists.
  mImage = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (mImage == nullptr) return;
  // XDestroyImage frees the data with free().
  mImage->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(mImage->bytes_per_line),
                                                static_cast<std::size_t>(height)));
  if (mImage->data == nullptr)
  {
    XDestroyImage(mImage);
    mImage = nullptr;
  }
}

bool X11BackingImage::MakeShared(Visual* visual, int depth, int width, int height)
{
  if (!XShmQueryExtension(mDisplay)) return false;
  XImage* image =
      XShmCreateImage(mDisplay, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &mSegment,
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image == nullptr) return false;
  // The segment's size depends on the row length chosen by XShmCreateImage, hence the image first
  // and the memory second.
  mSegment.shmid =
      shmget(IPC_PRIVATE,
             static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height),
             IPC_CREAT | 0600);
  if (mSegment.shmid < 0)
  {
    XDestroyImage(image);
    return false;
  }
  mSegment.shmaddr = image->data = static_cast<char*>(shmat(mSegment.shmid, nullptr, 0));
  mSegment.readOnly = False;
  // shmat reports failure as -1, not as null.
  bool attached = mSegment.shmaddr != reinterpret_cast<char*>(-1);
  if (attached)
  {
    // XShmAttach fails only asynchronously (a server on another machine, or one that may not
    // read this user's segments), as an X error: caught on its own, after the earlier ones.
    XSync(mDisplay, False);
    const X11ErrorTrap trap(mDisplay);
    attached = XShmAttach(mDisplay, &mSegment) != 0;
    XSync(mDisplay, False);
    attached = attached && !trap.Caught();
  }
  // Marked for removal now: it goes once both sides have detached, even if this process dies.
  shmctl(mSegment.shmid, IPC_RMID, nullptr);
  if (!attached)
  {
    // Undoes only what succeeded. The data pointer is cleared because the image must not refer to
    // the segment any longer, and the constructor then goes on to ordinary memory.
    if (mSegment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(mSegment.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    mSegment = {};
    return false;
  }
  mImage = image;
  mShared = true;
  return true;
}

X11BackingImage::~X11BackingImage()
{
  if (mImage == nullptr) return;
  if (mShared)
  {
    // The server lets go first, and the sync makes sure of it before this side detaches. The
    // segment is already marked for removal, so the last detach frees it.
    XShmDetach(mDisplay, &mSegment);
    XSync(mDisplay, False);
    shmdt(mSegment.shmaddr);
    mImage->data = nullptr;
  }
  XDestroyImage(mImage);
}

unsigned long X11BackingImage::PixelOf(const IColor& color) const
{
  if (mImage == nullptr) return 0;
  return Place(color.R & 0xFF, mRedShift, mImage->red_mask) |
         Place(color.G & 0xFF, mGreenShift, mImage->green_mask) |
         Place(color.B & 0xFF, mBlueShift, mImage->blue_mask);
}

// Does no bounds checks: the area must lie inside both the bitmap and the image, as Put ensures by
// clipping.
void X11BackingImage::Convert(const KitBitmap& src, const IRECT& area)
{
  const KitPixel* bits = src.getBits();
  const unsigned long rMask = mImage->red_mask, gMask = mImage->green_mask,
                      bMask = mImage->blue_mask;
  // The common visual (32 bits per pixel in this machine's byte order) is written directly.
  const bool direct =
      mImage->bits_per_pixel == 32 &&
      mImage->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
  for (int y = area.T; y < area.B; ++y)
  {
    // The source row step counts pixels, while the image's counts bytes.
    const KitPixel* in = bits + static_cast<std::ptrdiff_t>(y) * src.getRowSpan();
    auto* row = reinterpret_cast<std::uint32_t*>(mImage->data + static_cast<std::ptrdiff_t>(y) *
                                                                    mImage->bytes_per_line);
    for (int x = area.L; x < area.R; ++x)
    {
      const KitPixel p = in[x];
      const unsigned long pixel = Place(KitPixelR(p), mRedShift, rMask) |
                                  Place(KitPixelG(p), mGreenShift, gMask) |
                                  Place(KitPixelB(p), mBlueShift, bMask);
      if (direct)
        row[x] = static_cast<std::uint32_t>(pixel);
      else
        XPutPixel(mImage, x, y, pixel);
    }
  }
}

void X11BackingImage::Put(Window window, GC gc, const KitBitmap& src, const IRECT& area)
{
  if (mImage == nullptr || src.getBits() == nullptr) return;
  // An area reaching to 141 on an image 140 wide ends at 140. The bitmap's size limits it too, as
  // the two may differ.
  const IRECT clipped(std::max(area.L, 0), std::max(area.T, 0),
                      std::min({area.R, mImage->width, src.getWidth()}),
                      std::min({area.B, mImage->height, src.getHeight()}));
  if (clipped.L >= clipped.R || clipped.T >= clipped.B) return;
  Convert(src, clipped);
  const auto w = static_cast<unsigned>(clipped.R - clipped.L);
  const auto h = static_cast<unsigned>(clipped.B - clipped.T);
  if (mShared)
  {
    // Source and destination positions are the same, since the image mirrors the window from its
    // top-left corner. The last argument asks for no completion event, so the sync is what waits
    // for the server.
    XShmPutImage(mDisplay, window, gc, mImage, clipped.L, clipped.T, clipped.L, clipped.T, w, h,
                 False);
    XSync(mDisplay, False);
  }
  else
  {
    // Xlib takes the pixels into the request here, so flushing is enough and no round trip is
    // needed.
    XPutImage(mDisplay, window, gc, mImage, clipped.L, clipped.T, clipped.L, clipped.T, w, h);
    XFlush(mDisplay);
  }
}

// Writes what an X window shows as a PNG and, given a reference picture, compares the two:
//   tovrix_window_picture WINDOW OUT.png [REFERENCE.png]
// WINDOW is an X window id (decimal or 0x...) on $DISPLAY. Prints the window's size and, with a
// reference, how many pixels differ in red, green or blue and by how much at most. Exit status
// 0 when the pictures are equal (or none was given), 1 when they differ, 2 on an error.

#include <ImagingKit/KitMemBitmap.h>
#include <ImagingKit/KitPNG.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
int Channel(unsigned long pixel, unsigned long mask)
{
  const int shift = std::countr_zero(mask);
  const unsigned long max = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

// Any X error ends the program with a message instead of Xlib's abort.
int OnError(Display* display, XErrorEvent* error)
{
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "tovrix_window_picture: X error: %s\n", text);
  std::exit(2);
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3 && argc != 4)
  {
    std::fprintf(stderr, "usage: %s WINDOW OUT.png [REFERENCE.png]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
  {
    std::fprintf(stderr, "tovrix_window_picture: cannot open the display %s\n",
                 std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "(unset)");
    return 2;
  }
  XSetErrorHandler(OnError);
  const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr)
  {
    std::fprintf(stderr, "tovrix_window_picture: the window %s has no pixels to read\n", argv[1]);
    return 2;
  }
  KitMemBitmap shot(attributes.width, attributes.height);
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
    {
      const unsigned long p = XGetPixel(image, x, y);
      shot.getBits()[y * shot.getRowSpan() + x] =
          KitPackPixel(255, Channel(p, image->red_mask), Channel(p, image->green_mask),
                       Channel(p, image->blue_mask));
    }
  XDestroyImage(image);
  XCloseDisplay(display);
  if (!KitWritePNG(argv[2], &shot))
  {
    std::fprintf(stderr, "tovrix_window_picture: cannot write %s\n", argv[2]);
    return 2;
  }
  std::printf("%s: window %s, %dx%d pixels\n", argv[2], argv[1], shot.getWidth(), shot.getHeight());
  if (argc == 3) return 0;

  const std::unique_ptr<KitBitmap> reference(KitLoadPNG(argv[3]));
  if (!reference)
  {
    std::fprintf(stderr, "tovrix_window_picture: cannot read %s\n", argv[3]);
    return 2;
  }
  if (reference->getWidth() != shot.getWidth() || reference->getHeight() != shot.getHeight())
  {
    std::printf("%s is %dx%d pixels, the window %dx%d\n", argv[3], reference->getWidth(),
                reference->getHeight(), shot.getWidth(), shot.getHeight());
    return 1;
  }
  long differing = 0;
  int largest = 0;
  for (int y = 0; y < shot.getHeight(); ++y)
    for (int x = 0; x < shot.getWidth(); ++x)
    {
      const KitPixel a = shot.getBits()[y * shot.getRowSpan() + x];
      const KitPixel b = reference->getBits()[y * reference->getRowSpan() + x];
      const int d =
          std::max({std::abs(KitPixelR(a) - KitPixelR(b)), std::abs(KitPixelG(a) - KitPixelG(b)),
                    std::abs(KitPixelB(a) - KitPixelB(b))});
      differing += d != 0;
      largest = std::max(largest, d);
    }
  std::printf("against %s: %ld of %d pixels differ, largest channel difference %d\n", argv[3],
              differing, shot.getWidth() * shot.getHeight(), largest);
  return differing == 0 ? 0 : 1;
}

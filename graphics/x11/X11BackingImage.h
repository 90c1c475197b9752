#pragma once

// The window's copy of the back buffer on the X server's side: an image in the window's visual,
// in memory shared with the server (MIT-SHM) when the server offers it on this machine, in the
// client's memory otherwise (sent with each XPutImage). Put converts one area of the back
// buffer (kit pixels A, R, G, B) into the image and puts that area on the window.

#include "graphics/IGraphicsStructs.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

class KitBitmap;

class X11BackingImage
{
public:
  // An image of width x height for windows of that visual and depth. Valid() is false when the
  // visual is not a true-colour one or no image can be made.
  X11BackingImage(Display* display, Visual* visual, int depth, int width, int height);
  ~X11BackingImage();
  X11BackingImage(const X11BackingImage&) = delete;
  X11BackingImage& operator=(const X11BackingImage&) = delete;

  bool Valid() const { return mImage != nullptr; }
  bool SharedMemory() const { return mShared; }
  // The colour as a pixel of the window's visual.
  unsigned long PixelOf(const IColor& color) const;

  // Copies the area of src (clipped to the image) into the image and onto the window. With
  // shared memory it waits for the server to have read the area, so the next Put may write it.
  void Put(Window window, GC gc, const KitBitmap& src, const IRECT& area);

private:
  bool MakeShared(Visual* visual, int depth, int width, int height);
  void Convert(const KitBitmap& src, const IRECT& area);

  Display* mDisplay;
  XImage* mImage = nullptr;
  XShmSegmentInfo mSegment{};
  bool mShared = false;
  // Where each 8-bit colour channel goes in a pixel of the visual.
  int mRedShift = 0, mGreenShift = 0, mBlueShift = 0;
};

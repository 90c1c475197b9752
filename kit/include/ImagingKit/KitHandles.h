#pragma once
// The handle and rectangle types of the font emulation, which offers the Win32 font calls.

struct RECT
{
  int left = 0;
  int top = 0;
  int right = 0;  // exclusive
  int bottom = 0; // exclusive
};

struct KitDC;         // a drawing context: a target bitmap, a selected font and a text colour
struct KitNativeFont; // a platform font made by CreateFont

using HDC = KitDC*;
using HFONT = KitNativeFont*;

/*
 * Supplies the working parts of the GUI test doubles. Instead of reaching a host or window system,
 * the plug-in, context and control append what they are asked to do to public lists, which a test
 * then compares. Answers come from members the test fills in beforehand, such as the menu choice
 * or the bitmap makers. Drawing is real, so results can also be checked by reading pixels back.
 * The fixture joins a plug-in to a context and drives redraws by hand.
 */
#include "tests/support/GraphicsTestSupport.h"

#include <cstdio>

namespace
{
// Text beyond 127 characters is cut off, which the short log entries here do not reach.
std::string Format(const char* format, auto... args)
{
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}
} // namespace

TestPlug::TestPlug()
    : IEffectBase(kNumTestParams, "1-1 2-2", 1, "Test", "Test", "Maker", 0x10000,
                  0x54737431 /* Tst1 */, 0x4D6B7231 /* Mkr1 */, 0, false, false, false, kAPIAU)
{
  GetParam(kGain)->InitDouble("Gain", 0.0, -16.0, 16.0, 0.01, "dB");
  GetParam(kFreq)->InitInt("Freq", 0, 0, 11);
  GetParam(kBypass)->InitBool("Bypass", false);
  // The default is index 1 of 3, so the parameter starts at "Mid".
  GetParam(kMode)->InitEnum("Mode", 1, 3);
  GetParam(kMode)->SetDisplayText(0, "Low");
  GetParam(kMode)->SetDisplayText(1, "Mid");
  GetParam(kMode)->SetDisplayText(2, "High");
  GetParam(kPlain)->InitDouble("Plain", 0.0, 0.0, 1.0, 0.001);
}

void TestPlug::BeginInformHostOfParamChange(int paramIdx)
{
  mHostLog.push_back(Format("begin %d", paramIdx));
}

void TestPlug::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  // %g keeps six significant digits, so one third is logged as 0.333333.
  mHostLog.push_back(Format("change %d %g", paramIdx, normalizedValue));
}

void TestPlug::EndInformHostOfParamChange(int paramIdx)
{
  mHostLog.push_back(Format("end %d", paramIdx));
}

void TestPlug::ResizeGraphics(int width, int height)
{
  mHostLog.push_back(Format("resize %d %d", width, height));
}

// Red carries the frame number and green its complement: frame 3 is red 3, green 252, blue 77.
// Frame numbers must stay within 1 to 255 to be told apart, as 0 is the answer for no frame.
IColor FrameColor(int frame)
{
  return IColor(255, frame, 255 - frame, 77);
}

// The strip is allocated with new and handed to the caller. With w = 10, n = 3 and horizontal set,
// it is 30 wide and frame 2 starts at x = 10.
KitMemBitmap* MakeStrip(int w, int frameHeight, int n, bool horizontal)
{
  auto* strip =
      horizontal ? new KitMemBitmap(w * n, frameHeight) : new KitMemBitmap(w, frameHeight * n);
  for (int k = 1; k <= n; ++k)
  {
    const int x = horizontal ? (k - 1) * w : 0;
    const int y = horizontal ? 0 : (k - 1) * frameHeight;
    KitFillRect(strip, x, y, w, frameHeight, FrameColor(k).ToPixel(), 1.0f, KIT_BLIT_MODE_COPY);
  }
  return strip;
}

int FrameAt(IGraphics* graphics, int x, int y)
{
  const IColor c = graphics->GetPoint(x, y);
  // All four channels must agree, so a blended or partly transparent pixel counts as no frame.
  return c.A == 255 && c.G == 255 - c.R && c.B == 77 ? c.R : 0;
}

TestGraphics::TestGraphics(IEffectBase* plug, int width, int height, int fps)
    : WindowlessGraphics(plug, width, height, fps)
{
}

bool TestGraphics::DrawScreen(IRECT* rect)
{
  ++mDrawScreenCalls;
  mLastScreenRect = *rect;
  return true;
}

IPopupMenu* TestGraphics::CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect)
{
  mMenuRect = *textRect;
  mMenuItems.clear();
  // The items are recorded before the choice is looked at, so a dismissed menu can be inspected
  // too.
  for (int i = 0; i < menu->GetNItems(); ++i)
    mMenuItems.push_back(std::string(menu->GetItemText(i)) + (menu->IsItemChecked(i) ? "*" : ""));
  if (mMenuChoice < 0) return nullptr;
  menu->SetChosenItemIdx(mMenuChoice);
  return menu;
}

void TestGraphics::CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                                   IParam* param)
{
  // The rectangle and the initial text are copied, but control, text and param remain pointers and
  // must still be alive when a test follows them.
  mTextEntries.push_back({control, text, *textRect, str, param});
}

void TestGraphics::PromptForFile(StrBuf* file, EFileAction, StrBuf*, const char* extensions)
{
  mFilePrompts.push_back(extensions);
  // The hook runs before the file name is written, so it can act as if the dialog were still open,
  // and even change mFileToChoose.
  if (mWhileFilePromptOpen) mWhileFilePromptOpen();
  file->Set(mFileToChoose.c_str());
}

bool TestGraphics::OpenURL(const char* url, const char*, const char*, const char*)
{
  mURLsTried.push_back(url);
  for (const std::string& good : mURLsThatOpen)
    if (good == url) return true;
  return false;
}

void TestGraphics::Clear(const IColor& color)
{
  const IRECT all(0, 0, Width(), Height());
  const IChannelBlend replace(IChannelBlend::kBlendClobber);
  FillIRect(&color, &all, &replace);
}

int TestGraphics::CountNot(const IColor& color, IRECT rect)
{
  int count = 0;
  // Right and bottom are exclusive: a rectangle from 0, 0 to 10, 10 covers 100 pixels.
  for (int y = rect.T; y < rect.B; ++y)
    for (int x = rect.L; x < rect.R; ++x)
      count += !(GetPoint(x, y) == color);
  return count;
}

KitBitmap* TestGraphics::OSLoadBitmap(int id, const char*)
{
  // Counted before the lookup, so requests for an unknown id show up as well.
  ++mDecodes[id];
  const auto resource = mResources.find(id);
  return resource == mResources.end() ? nullptr : resource->second();
}

ProbeControl::ProbeControl(IEffectBase* plug, IRECT rect, int paramIdx, IColor color)
    : IControl(plug, rect, paramIdx), mColor(color)
{
}

bool ProbeControl::Draw(IGraphics* graphics)
{
  ++mDraws;
  return graphics->FillIRect(&mColor, &mRect);
}

void ProbeControl::OnMouseDown(int x, int y, IMouseMod*)
{
  mCalls.push_back(Format("down %d %d", x, y));
}

void ProbeControl::OnMouseUp(int x, int y, IMouseMod*)
{
  mCalls.push_back(Format("up %d %d", x, y));
}

void ProbeControl::OnMouseDrag(int, int, int dX, int dY, IMouseMod*)
{
  mCalls.push_back(Format("drag %d %d", dX, dY));
}

void ProbeControl::OnMouseDblClick(int x, int y, IMouseMod*)
{
  mCalls.push_back(Format("dblclick %d %d", x, y));
}

void ProbeControl::OnMouseWheel(int, int, IMouseMod*, int d)
{
  mCalls.push_back(Format("wheel %d", d));
}

bool ProbeControl::OnKeyDown(int, int, int key)
{
  mCalls.push_back(Format("key %d", key));
  // The key is logged whether or not the control claims it.
  return mTakesKeys;
}

void ProbeControl::OnMouseOver(int x, int y, IMouseMod*)
{
  mCalls.push_back(Format("over %d %d", x, y));
}

void ProbeControl::OnMouseOut()
{
  mCalls.push_back("out");
}

// The members are initialised in declaration order, plug-in first, because the context needs its
// pointer. mGfx keeps the plain address, so tests can still reach the context after Attach() has
// released the owning pointer.
GuiTest::GuiTest(int width, int height)
    : mPlug(std::make_unique<TestPlug>()),
      mOwnedGfx(std::make_unique<TestGraphics>(mPlug.get(), width, height)), mGfx(mOwnedGfx.get())
{
}

IRECT GuiTest::Tick()
{
  IRECT dirty;
  if (mGfx->IsDirty(&dirty)) mGfx->Draw(&dirty);
  return dirty;
}

// What the GUI tests drive: a plug-in derived from IEffectBase that records the host notices,
// a graphics context that stands in for the window system while drawing into a real back
// buffer, film strips whose frames each have their own colour, and a probe control.
#pragma once

#include "core/IEffectBase.h"
#include "graphics/IControl.h"
#include "graphics/IGraphics.h"
#include "graphics/IPopupMenu.h"
#include "tests/support/WindowlessGraphics.h"

#include "ImagingKit/ImagingKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Parameters of TestPlug.
enum ETestParams
{
  kGain = 0,   // double -16..16 dB, step 0.01, default 0
  kFreq = 1,   // int 0..11, default 0
  kBypass = 2, // bool, default off ("off"/"on")
  kMode = 3,   // enum of 3, default 1, texts "Low", "Mid", "High"
  kPlain = 4,  // double 0..1, no label, default 0
  kNumTestParams
};

// The host's view of the plug-in: every gesture and change notice, in order, as text
// ("begin 1", "change 1 0.5", "end 1").
class TestPlug : public IEffectBase
{
public:
  TestPlug();

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void InformHostOfProgramChange() override {}
  int GetSamplePos() override { return 0; }
  double GetTempo() override { return 120.0; }
  void GetTimeSig(int*, int*) override {}
  void GetTime(ITimeInfo*) override {}
  void ResizeGraphics(int width, int height) override;
  bool SendMidiMsg(IMidiMsg*) override { return false; }

  std::vector<std::string> mHostLog;
};

// Each frame k (counted from 1) of a test strip is filled with FrameColor(k).
IColor FrameColor(int frame);
// A w by frameHeight * n strip, frames stacked, or w * n by frameHeight side by side.
KitMemBitmap* MakeStrip(int w, int frameHeight, int n, bool horizontal = false);
// The frame whose colour the pixel has, or 0 when it is no frame's colour.
int FrameAt(IGraphics* graphics, int x, int y);

// The window system as the tests play it: menus answered by mMenuChoice, text entries and
// URLs recorded, resources made by mResources, DrawScreen counted.
class TestGraphics : public WindowlessGraphics
{
public:
  TestGraphics(IEffectBase* plug, int width, int height, int fps = 0);

  bool DrawScreen(IRECT* rect) override;
  IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect) override;
  void CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                       IParam* param) override;
  void PromptForFile(StrBuf* file, EFileAction action, StrBuf* dir,
                     const char* extensions) override;
  bool OpenURL(const char* url, const char*, const char*, const char*) override;
  KitBitmap* OSLoadBitmap(int id, const char* name) override;

  // For drawing outside a drawing pass, which otherwise sets the area.
  void SetDrawArea(IRECT rect) { mDrawArea = rect; }
  // Fills the whole back buffer, replacing alpha too.
  void Clear(const IColor& color);
  // The number of back-buffer pixels inside rect that differ from color.
  int CountNot(const IColor& color, IRECT rect);

  // Window-system state the tests set or read.
  int mDrawScreenCalls = 0;
  IRECT mLastScreenRect;
  int mMenuChoice = -1;                // index the "user" picks; -1 dismisses
  std::vector<std::string> mMenuItems; // "text" or "text*" for checked, of the last menu
  IRECT mMenuRect;
  struct TextEntry
  {
    IControl* control;
    IText* text;
    IRECT rect;
    std::string initial;
    IParam* param;
  };
  std::vector<TextEntry> mTextEntries;
  std::vector<std::string> mFilePrompts; // the extensions asked for
  std::string mFileToChoose;
  std::function<void()> mWhileFilePromptOpen;
  std::vector<std::string> mURLsTried;
  std::vector<std::string> mURLsThatOpen;
  std::map<int, std::function<KitBitmap*()>> mResources;
  std::map<int, int> mDecodes; // OSLoadBitmap calls per id
};

// A control that fills its rectangle with its colour and records the calls it receives
// ("down 5 6", "drag 3 -5", "key 15", ...).
class ProbeControl : public IControl
{
public:
  ProbeControl(IEffectBase* plug, IRECT rect, int paramIdx = -1, IColor color = COLOR_RED);

  bool Draw(IGraphics* graphics) override;
  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  void OnMouseUp(int x, int y, IMouseMod* mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;
  bool OnKeyDown(int x, int y, int key) override;
  void OnMouseOver(int x, int y, IMouseMod* mod) override;
  void OnMouseOut() override;

  void EnablePrompt() { mDisablePrompt = false; }

  int mDraws = 0;
  bool mTakesKeys = false;
  std::vector<std::string> mCalls;

private:
  IColor mColor;
};

// A plug-in and its editor context. The context is handed to the plug-in by Attach(), as the
// plug-in's constructor does once the controls are attached.
class GuiTest : public ::testing::Test
{
protected:
  explicit GuiTest(int width = 100, int height = 80);

  void Attach() { mPlug->AttachGraphics(mOwnedGfx.release()); }
  // One redraw timer tick: collect the dirty area and, if any, run the drawing pass over it.
  // Returns the area drawn (empty when nothing was dirty).
  IRECT Tick();
  IParam* Param(int idx) { return mPlug->GetParam(idx); }

  std::unique_ptr<TestPlug> mPlug;
  std::unique_ptr<TestGraphics> mOwnedGfx; // until Attach
  TestGraphics* mGfx;
};

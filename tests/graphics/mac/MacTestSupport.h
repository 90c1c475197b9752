#pragma once
// What the in-process tests of the view layer share: a probe control that also records the
// modifiers and the dirty checks it receives, and an editor context of 140 by 617 for the
// graphics tests' TestPlug, shown in a container view of a key window as a host shows it.

#include "graphics/mac/IGraphicsCocoa.h"
#include "graphics/mac/IGraphicsMac.h"
#include "tests/support/GraphicsTestSupport.h"
#include "tests/support/TestViews.h"

#include <memory>
#include <string>

// Calls as ProbeControl records them, followed by the modifiers set ("down 50 14 LR").
class ModProbe : public ProbeControl
{
public:
  using ProbeControl::ProbeControl;

  void OnMouseDown(int x, int y, IMouseMod* mod) override;
  void OnMouseUp(int x, int y, IMouseMod* mod) override;
  void OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod) override;
  void OnMouseDblClick(int x, int y, IMouseMod* mod) override;
  void OnMouseWheel(int x, int y, IMouseMod* mod, int d) override;
  void OnMouseOver(int x, int y, IMouseMod* mod) override;
  bool IsDirty() override;

  int mDirtyChecks = 0; // one per redraw timer tick

private:
  void Tag(const IMouseMod* mod);
};

// The letters of the modifiers set, in the order L, R, S, C, A.
std::string ModLetters(const IMouseMod& mod);

// A TestPlug whose editor is an IGraphicsMac of 140 by 617: control 0 a probe over the whole
// editor (in the background's place), control 1 a probe over (0, 0, 100, 100) that takes keys.
class MacEditorTest : public WindowFixture, public ::testing::Test
{
protected:
  static constexpr int kWidth = 140;
  static constexpr int kHeight = 617;

  MacEditorTest();
  ~MacEditorTest() override;

  // Opens the editor into a container view of a key window on screen 1 or 2.
  void Show(int screen = 1);
  IGraphicsCocoa* View() const { return static_cast<IGraphicsCocoa*>(mView.get()); }
  void Send(NSEvent* event) { mWindow->sendEvent(event); }

  std::unique_ptr<TestPlug> mPlug;
  IGraphicsMac* mGfx;
  ModProbe* mBack;
  ModProbe* mProbe;
  NSRef<NSWindow> mWindow;
  NSRef<PaintView> mContainer;
  NSRef<NSView> mView; // the host's reference from OpenWindow
};

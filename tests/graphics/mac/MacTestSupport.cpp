/*
 * Records what the view layer delivers to a control and sets up the editor that receives it. The
 * mouse overrides let ProbeControl write the call and then append the modifiers to that entry. The
 * fixture's constructor builds the plug-in and its two probes without a window; a test calls Show
 * before it sends events or uses the view.
 */
#include "tests/graphics/mac/MacTestSupport.h"

void ModProbe::OnMouseDown(int x, int y, IMouseMod* mod)
{
  ProbeControl::OnMouseDown(x, y, mod);
  Tag(mod);
}

void ModProbe::OnMouseUp(int x, int y, IMouseMod* mod)
{
  ProbeControl::OnMouseUp(x, y, mod);
  Tag(mod);
}

void ModProbe::OnMouseDrag(int x, int y, int dX, int dY, IMouseMod* mod)
{
  ProbeControl::OnMouseDrag(x, y, dX, dY, mod);
  Tag(mod);
}

void ModProbe::OnMouseDblClick(int x, int y, IMouseMod* mod)
{
  ProbeControl::OnMouseDblClick(x, y, mod);
  Tag(mod);
}

void ModProbe::OnMouseWheel(int x, int y, IMouseMod* mod, int d)
{
  ProbeControl::OnMouseWheel(x, y, mod, d);
  Tag(mod);
}

void ModProbe::OnMouseOver(int x, int y, IMouseMod* mod)
{
  ProbeControl::OnMouseOver(x, y, mod);
  Tag(mod);
}

// Counting does not change the answer, so redrawing behaves as with a plain ProbeControl.
bool ModProbe::IsDirty()
{
  ++mDirtyChecks;
  return ProbeControl::IsDirty();
}

// Needs an entry to extend, so the base class must have recorded the call first.
void ModProbe::Tag(const IMouseMod* mod)
{
  mCalls.back() += " " + ModLetters(*mod);
}

std::string ModLetters(const IMouseMod& mod)
{
  std::string letters;
  if (mod.L) letters += 'L';
  if (mod.R) letters += 'R';
  if (mod.S) letters += 'S';
  if (mod.C) letters += 'C';
  if (mod.A) letters += 'A';
  return letters;
}

MacEditorTest::MacEditorTest() : mPlug(std::make_unique<TestPlug>())
{
  auto* graphics = new IGraphicsMac(mPlug.get(), kWidth, kHeight);
  mBack = new ModProbe(mPlug.get(), IRECT(0, 0, kWidth, kHeight));
  mProbe = new ModProbe(mPlug.get(), IRECT(0, 0, 100, 100));
  mProbe->mTakesKeys = true;
  graphics->AttachControl(mBack);
  graphics->AttachControl(mProbe);
  mPlug->AttachGraphics(graphics);
  mGfx = graphics;
}

MacEditorTest::~MacEditorTest()
{
  // The plug-in takes its editor down with it, as a host closing the unit does.
  mPlug.reset();
}

void MacEditorTest::Show(int screen)
{
  // The container is in the window before the editor opens into it, so the view enters a window at
  // once.
  mWindow = makeWindow(kWidth, kHeight, screen);
  mContainer = makeView(NSMakeRect(0, 0, kWidth, kHeight), {0, 0, 0});
  mWindow->contentView()->addSubview(mContainer.get());
  mView = NSRef<NSView>(static_cast<NSView*>(mGfx->OpenWindow(mContainer.get())));
  mWindow->makeKeyAndOrderFront(nullptr);
}

/*
 * Lays out a row or column of buttons once, in the constructor, and maps between button index and
 * value. Draw turns the value into the active index and OnMouseDown turns a hit index back into a
 * value; both use the same n - 1 steps, so a clicked button is the one shown active.
 */
#include "graphics/IRadioButtonsControl.h"

#include "graphics/IGraphics.h"

#include <algorithm>
#include <cmath>

IRadioButtonsControl::IRadioButtonsControl(IEffectBase* plug, IRECT rect, int paramIdx,
                                           int nButtons, IBitmap* bitmap, EDirection direction,
                                           bool reverse)
    : IControl(plug, rect, paramIdx), mButtons(static_cast<std::size_t>(std::max(nButtons, 0))),
      mBitmap(*bitmap)
{
  const int w = bitmap->W;
  const int h = bitmap->H / bitmap->N;
  const bool vertical = direction == kDirectionVertical;
  const int size = vertical ? h : w;
  const int n = static_cast<int>(mButtons.size());
  // The gap that spreads the buttons from one end of the rectangle to the other.
  const double gap =
      n > 1 ? static_cast<double>((vertical ? rect.H() : rect.W()) - n * size) / (n - 1) : 0.0;
  // Three buttons 20 high in a height of 100 leave a gap of (100 - 60) / 2 = 20, giving offsets 0,
  // 40 and 80.
  for (int i = 0; i < n; ++i)
  {
    // Each offset is cut from the exact product, so rounding errors do not add up along the row.
    const int offset = static_cast<int>(i * (size + gap));
    const int x = vertical ? rect.L : rect.L + offset;
    const int y = vertical ? rect.T + offset : rect.T;
    // Reversing changes only the place: index 0, which stands for value 0, then sits at the far
    // end.
    mButtons[static_cast<std::size_t>(reverse ? n - 1 - i : i)] = IRECT(x, y, x + w, y + h);
  }
}

bool IRadioButtonsControl::Draw(IGraphics* graphics)
{
  const int n = static_cast<int>(mButtons.size());
  // Rounds to the nearest button: with 4 buttons, value 0.4 gives 1.2 and so index 1.
  const int active = std::clamp(static_cast<int>(std::lround((n - 1) * mValue)), 0, n - 1);
  for (int i = 0; i < n; ++i)
    graphics->DrawBitmap(&mBitmap, &mButtons[static_cast<std::size_t>(i)], i == active ? 2 : 1,
                         &mBlend);
  return true;
}

void IRadioButtonsControl::OnMouseDown(int x, int y, IMouseMod* mod)
{
  if (mod->R)
  {
    // A secondary click anywhere on the control ends here, before the buttons are tested.
    PromptUserInput();
    return;
  }
  const int n = static_cast<int>(mButtons.size());
  for (int i = 0; i < n; ++i)
  {
    // A click in a gap matches no button and leaves the value alone.
    if (mButtons[static_cast<std::size_t>(i)].Contains(x, y))
    {
      mValue = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
      SetDirty(true);
      return;
    }
  }
}

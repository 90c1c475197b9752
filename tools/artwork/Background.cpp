#include "Background.h"

#include "Canvas.h"
#include "Palette.h"
#include "Text.h"

#include "ImagingKit/KitModes.h"
#include "ImagingKit/KitPrimitives.h"

#include <array>
#include <random>

namespace artwork
{
namespace
{

namespace pal = palette;

constexpr float kW = static_cast<float>(kPanelWidth);
constexpr float kH = static_cast<float>(kPanelHeight);

// Engraved lines end this far from the panel's sides.
constexpr float kDividerInset = 8.0f;

void paintEngraving(Canvas& c, float y)
{
  c.fillRect({kDividerInset, y, kW - kDividerInset, y + 1.0f}, pal::kEngraveDark, 0.9f);
  c.fillRect({kDividerInset, y + 1.0f, kW - kDividerInset, y + 2.0f}, pal::kEngraveLight, 0.45f);
}

void paintEdge(Canvas& c)
{
  c.fillRect({0.0f, 0.0f, kW, 1.0f}, pal::kEngraveLight, 0.6f);
  c.fillRect({0.0f, 0.0f, 1.0f, kH}, pal::kEngraveLight, 0.35f);
  c.fillRect({kW - 1.0f, 0.0f, kW, kH}, pal::kEngraveDark, 0.8f);
  c.fillRect({0.0f, kH - 1.0f, kW, kH}, pal::kEngraveDark, 0.9f);
}

// Fine horizontal brushing: each row a little lighter or darker, each pixel a little more, from
// a fixed seed so the picture is the same on every run.
void brush(KitMemBitmap& bm)
{
  std::minstd_rand random(20240610u);
  std::uniform_real_distribution<float> row(-0.012f, 0.012f), grain(-0.008f, 0.008f);
  for (int y = 0; y < bm.getHeight(); ++y)
  {
    const float r = row(random);
    for (int x = 0; x < bm.getWidth(); ++x)
    {
      const float v = r + grain(random);
      const KitPixel towards = v > 0 ? pal::opaque(255, 255, 255) : pal::opaque(0, 0, 0);
      KitPutPixel(&bm, x, y, towards, v > 0 ? v : -v, KIT_BLIT_MODE_COPY);
    }
  }
}

} // namespace

Strip paintBackground()
{
  Canvas c(kPanelWidth, kPanelHeight);
  c.fillRoundRectGradient({0.0f, 0.0f, kW, kH}, 0.0f, pal::kPanelTop, pal::kPanelBottom);
  for (int i = 0; i < 4; ++i)
    paintEngraving(c, kFirstDividerY + static_cast<float>(i * kBandPitch));
  paintEdge(c);
  auto pixels = c.resolve();
  brush(*pixels);

  Font band(pal::kBandFont);
  Font caption(pal::kCaptionFont);
  Font brand(pal::kBrandFont);
  constexpr std::array<const char*, 3> kBands{"HIGH", "MID", "LOW"};
  for (std::size_t b = 0; b < kBands.size(); ++b)
    drawCentred(*pixels, band, kBands[b], pal::kLabel,
                {kLeftColumn, kFreqCentreY + static_cast<float>(b) * kBandPitch}, 2);
  drawCentred(*pixels, caption, "HIGH CUT", pal::kCaption,
              {kRightColumn, kTopCentreY + kCutCaptionDrop}, 1);
  drawCentred(*pixels, caption, "LOW CUT", pal::kCaption,
              {kLeftColumn, kBottomCentreY + kCutCaptionDrop}, 1);
  // The maker's mark fills the corner the low cut leaves, level with that knob.
  drawCentred(*pixels, brand, "TOVRIX", pal::kLabel, {kRightColumn, kBottomCentreY - 5.0f}, 1);
  drawCentred(*pixels, caption, "STEPPED EQ", pal::kAccent, {kRightColumn, kBottomCentreY + 9.0f});

  Strip strip(Picture::Background);
  strip.setFrame(1, *pixels);
  return strip;
}

} // namespace artwork

/*
 * Paints both faces of a button and returns them as a strip. For each face, paintSwitch places the
 * cap, draws shadow, cap and indicator on a fresh canvas, resolves that to pixels, and only then
 * adds the caption. The indicator and caption take their height from the cap's rectangle, so
 * whatever moves the cap moves them with it.
 */
#include "SwitchPainter.h"

#include "Canvas.h"
#include "Palette.h"
#include "Text.h"

#include <cmath>
#include <vector>

namespace artwork
{
namespace
{

namespace pal = palette;

constexpr float kCorner = 3.5f;

void paintCap(Canvas& c, Rect cap, bool pressed)
{
  // Shadow under the cap; a pressed cap sits closer to the panel and casts less of it.
  const float drop = pressed ? 0.6f : 1.6f;
  // The layers shrink from 2 pixels beyond the cap to 0.5, so their faint fills overlap most near
  // the cap and the shadow fades outwards.
  for (int i = 0; i < 4; ++i)
  {
    const float g = 2.0f - 0.5f * static_cast<float>(i);
    c.fillRoundRect({cap.left - g, cap.top - g + drop, cap.right + g, cap.bottom + g + drop},
                    kCorner + g, pal::kShadow, 0.14f);
  }
  c.fillRoundRect({cap.left - 0.8f, cap.top - 0.8f, cap.right + 0.8f, cap.bottom + 0.8f},
                  kCorner + 0.8f, pal::kEngraveDark);
  c.fillRoundRectGradient(cap, kCorner, pressed ? pal::kButtonPressedTop : pal::kButtonTop,
                          pressed ? pal::kButtonPressedBottom : pal::kButtonBottom);
  // The lit top edge of a raised cap.
  if (!pressed)
    c.fillRoundRect({cap.left + 1.5f, cap.top, cap.right - 1.5f, cap.top + 0.9f}, 0.4f,
                    pal::kCapLight, 0.8f);
}

void paintLed(Canvas& c, Rect cap, bool lit)
{
  const float cx = (cap.left + cap.right) / 2.0f;
  const Rect led{cx - 8.0f, cap.top + 4.0f, cx + 8.0f, cap.top + 7.0f};
  // The glow goes down before the dark surround and the lamp, which then cover its middle and
  // leave only a halo.
  if (lit)
    c.fillRoundRect({led.left - 2.5f, led.top - 2.5f, led.right + 2.5f, led.bottom + 2.5f}, 4.0f,
                    pal::kLedOn, 0.22f);
  c.fillRoundRect({led.left - 0.7f, led.top - 0.7f, led.right + 0.7f, led.bottom + 0.7f}, 2.0f,
                  pal::kEngraveDark);
  c.fillRoundRect(led, 1.5f, lit ? pal::kLedOn : pal::kLedOff);
  if (lit)
    c.fillRoundRect({led.left + 1.5f, led.top + 0.4f, led.right - 1.5f, led.top + 1.2f}, 0.4f,
                    mix(pal::kLedOn, pal::opaque(255, 255, 255), 0.6f));
}

void paintBell(Canvas& c, Rect cap, float halfWidth)
{
  const Rect w{cap.left + 4.0f, cap.top + 4.0f, cap.right - 4.0f, cap.top + 19.0f};
  c.fillRoundRect({w.left - 0.7f, w.top - 0.7f, w.right + 0.7f, w.bottom + 0.7f}, 2.5f,
                  pal::kEngraveDark);
  c.fillRoundRect(w, 2.0f, pal::kDisplay);
  // The band's response on a flat line: a Gaussian bump of the face's width.
  const float base = w.bottom - 3.0f, peak = w.top + 2.5f;
  const float cx = (w.left + w.right) / 2.0f;
  // The share becomes pixels here: a cap 48 wide leaves a window of 40, so 0.09 gives 3.6 and 0.26
  // gives 10.4. It divides below, so it must not be zero.
  const float sigma = halfWidth * (w.right - w.left);
  std::vector<Point> curve;
  // The small allowance keeps the last point at the right end should rounding carry x slightly
  // past it.
  for (float x = w.left + 2.0f; x <= w.right - 2.0f + 1e-3f; x += 0.5f)
  {
    const float u = (x - cx) / sigma;
    curve.push_back({x, base - (base - peak) * std::exp(-u * u)});
  }
  // One thin four-sided slice per pair of neighbouring points fills the area down to the base
  // line. Writing i + 1 on the left avoids the unsigned wrap that size() - 1 would give on an
  // empty curve.
  for (std::size_t i = 0; i + 1 < curve.size(); ++i)
  {
    const std::array<Point, 4> under{curve[i], curve[i + 1], Point{curve[i + 1].x, base},
                                     Point{curve[i].x, base}};
    c.fillPolygon(under, pal::kAccent, 0.16f);
  }
  // A second pass, so that the fill of a later slice cannot tint a line already drawn.
  for (std::size_t i = 0; i + 1 < curve.size(); ++i)
    c.stroke(curve[i], curve[i + 1], 1.2f, pal::kAccent);
}

} // namespace

Strip paintSwitch(const SwitchDesign& d)
{
  const PictureInfo& info = pictureInfo(d.picture);
  const Point centre = localAnchor(controlOf(d.picture));
  Font captionFont(pal::kButtonFont);
  Strip strip(d.picture);
  for (int frame = 1; frame <= 2; ++frame)
  {
    const SwitchFace& face = d.faces[static_cast<std::size_t>(frame - 1)];
    // A pressed face shifts the whole cap down one pixel without changing its size.
    const float sink = face.pressed ? 1.0f : 0.0f;
    const Rect cap{centre.x - d.capWidth / 2.0f, centre.y - d.capHeight / 2.0f + sink,
                   centre.x + d.capWidth / 2.0f, centre.y + d.capHeight / 2.0f + sink};
    Canvas c(info.width, info.frameHeight);
    paintCap(c, cap, face.pressed);
    // The bypass faces carry a bell width of 0, which is harmless only because this choice keeps
    // them out of paintBell.
    if (d.indicator == Indicator::Led)
      paintLed(c, cap, face.lit);
    else
      paintBell(c, cap, face.bellWidth);
    auto pixels = c.resolve();
    drawCentred(*pixels, captionFont, face.caption, face.lit ? pal::kLabel : pal::kCaption,
                {centre.x, cap.bottom - 6.5f});
    strip.setFrame(frame, *pixels);
  }
  return strip;
}

} // namespace artwork

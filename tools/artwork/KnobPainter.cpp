#include "KnobPainter.h"

#include "Canvas.h"
#include "Palette.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork
{
namespace
{

namespace pal = palette;

constexpr float kPi = std::numbers::pi_v<float>;

Point polar(Point c, float r, float angle)
{
  return {c.x + r * std::sin(angle), c.y - r * std::cos(angle)};
}

// Proportions of the knob, as fractions or offsets of the skirt radius R.
constexpr float kCapShare = 0.74f; // cap radius / R
constexpr float kMarkGap = 3.0f;   // from the skirt to the marks
constexpr float kLabelGap = 7.5f;  // from the skirt to the nearest edge of a scale number
constexpr float kDisplayHeight = 14.0f;
constexpr float kDisplayWidth = 38.0f;

void paintShadow(Canvas& c, Point centre, float r)
{
  const Point at{centre.x, centre.y + 1.6f};
  for (int i = 0; i < 6; ++i)
    c.fillCircle(at, r + 2.6f - 0.6f * static_cast<float>(i), pal::kShadow, 0.11f);
}

// Skirt and cap in one pass: each point's colour from where it lies on the knob.
void paintBody(Canvas& c, Point centre, float r)
{
  const float cap = r * kCapShare;
  c.shadeDisc(centre, r,
              [r, cap](float dx, float dy)
              {
                const float d = std::hypot(dx, dy);
                const float up = d > 0.0f ? -dy / d : 0.0f; // 1 at the top, -1 at the bottom
                if (d > cap)
                {
                  // The skirt: black, its outer edge catching light from above.
                  const float edge = std::clamp((d - (r - 1.2f)) / 1.2f, 0.0f, 1.0f);
                  const KitPixel rim = mix(pal::kSkirt, pal::kSkirtRim,
                                           0.25f + 0.75f * up * up * (up > 0 ? 1.0f : 0.3f));
                  // A thin dark groove where skirt meets cap.
                  const float groove = std::clamp(1.0f - (d - cap) / 0.9f, 0.0f, 1.0f);
                  return mix(mix(pal::kSkirt, rim, edge), pal::kEngraveDark, groove * 0.8f);
                }
                // The cap: brushed in circles, so light gathers in two opposite wedges.
                const float theta = std::atan2(dx, -dy);
                const float sheen = std::pow(std::abs(std::cos(theta + kPi / 4.0f)), 6.0f);
                const float lift = 0.18f + 0.12f * (-dy / cap);
                KitPixel face = mix(pal::kCapDark, pal::kCapLight,
                                    std::clamp(lift + 0.55f * sheen, 0.0f, 1.0f));
                // The cap's rim: a bright chamfer on top, a dark one below.
                const float chamfer = std::clamp((d - (cap - 1.1f)) / 1.1f, 0.0f, 1.0f);
                const KitPixel bevel =
                    up > 0 ? mix(face, pal::kCapLight, up) : mix(face, pal::kSkirt, -up * 0.7f);
                return mix(face, bevel, chamfer);
              });
}

void paintPointer(Canvas& c, Point centre, float r, float angle)
{
  c.stroke(polar(centre, r * 0.30f, angle), polar(centre, r - 1.4f, angle), 1.9f, pal::kPointer);
}

void paintMarks(Canvas& c, const KnobDesign& d, Point centre, float pointer)
{
  const float r0 = d.radius + kMarkGap;
  // A dark track over the whole sweep, lit from the origin to the pointer; no lit part when the
  // pointer stands on the origin, where a zero-length band would still fill an edge.
  if (d.arcOrigin)
  {
    const float inner = d.radius + 0.8f, outer = d.radius + 2.3f;
    c.fillArcBand(centre, inner, outer, d.angles.front(), d.angles.back(), pal::kEngraveDark);
    if (std::abs(pointer - *d.arcOrigin) > 1e-3f)
      c.fillArcBand(centre, inner, outer, *d.arcOrigin, pointer, pal::kAccent);
  }
  for (const Mark& m : d.marks)
  {
    if (d.style == MarkStyle::Ticks)
    {
      const float len = m.major ? 3.5f : 2.5f;
      c.stroke(polar(centre, r0 + 0.5f, m.angle), polar(centre, r0 + len, m.angle), 1.0f,
               m.major ? pal::kScale : pal::kMark);
      continue;
    }
    const Point at = polar(centre, r0 + 1.6f, m.angle);
    if (std::abs(m.angle - pointer) < 1e-4f)
    {
      c.fillCircle(at, 2.9f, pal::kAccent, 0.22f);
      c.fillCircle(at, 1.45f, pal::kAccent);
    }
    else
      c.fillCircle(at, 1.05f, pal::kMark);
  }
}

// Where a scale number's ink is centred so that its box's nearest edge lies at distance from the
// knob's centre along the mark's direction.
Point labelCentre(Font& font, const Mark& m, Point centre, float distance)
{
  const InkBox ink = measureInk(font, m.label);
  const float hw = static_cast<float>(ink.right - ink.left) / 2.0f;
  const float hh = static_cast<float>(ink.bottom - ink.top) / 2.0f;
  const float ux = std::abs(std::sin(m.angle)), uy = std::abs(std::cos(m.angle));
  const float reach = std::min(ux > 1e-3f ? hw / ux : hw * 1e3f, uy > 1e-3f ? hh / uy : hh * 1e3f);
  return polar(centre, distance + reach, m.angle);
}

Rect displayRect(const KnobDesign& d, Point centre)
{
  const float top = centre.y + d.radius + 6.0f;
  return {centre.x - kDisplayWidth / 2.0f, top, centre.x + kDisplayWidth / 2.0f,
          top + kDisplayHeight};
}

void paintDisplay(Canvas& c, Rect r)
{
  c.fillRoundRect({r.left - 1.0f, r.top - 1.0f, r.right + 1.0f, r.bottom + 1.0f}, 3.5f,
                  pal::kEngraveDark);
  c.fillRoundRect({r.left - 1.0f, r.top, r.right + 1.0f, r.bottom + 1.0f}, 3.5f, pal::kDisplayEdge);
  c.fillRoundRectGradient(r, 2.5f, pal::kDisplay, mix(pal::kDisplay, pal::kDisplayEdge, 0.25f));
}

} // namespace

Strip paintKnob(const KnobDesign& d)
{
  const PictureInfo& info = pictureInfo(d.picture);
  const Point centre = localAnchor(controlOf(d.picture));
  Font scaleFont(pal::kScaleFont);
  Font readoutFont(pal::kReadoutFont);
  Font captionFont(pal::kCaptionFont);
  Strip strip(d.picture);
  for (int frame = 1; frame <= info.frames; ++frame)
  {
    const float pointer = d.angles[static_cast<std::size_t>(frame - 1)];
    Canvas c(info.width, info.frameHeight);
    paintMarks(c, d, centre, pointer);
    if (!d.values.empty()) paintDisplay(c, displayRect(d, centre));
    paintShadow(c, centre, d.radius);
    paintBody(c, centre, d.radius);
    paintPointer(c, centre, d.radius, pointer);
    auto pixels = c.resolve();
    for (const Mark& m : d.marks)
      if (!m.label.empty())
        drawCentred(*pixels, scaleFont, m.label, pal::kScale,
                    labelCentre(scaleFont, m, centre, d.radius + kLabelGap));
    if (!d.caption.empty())
      drawCentred(*pixels, captionFont, d.caption, pal::kCaption,
                  {centre.x, centre.y + d.radius + 7.0f});
    if (!d.values.empty())
    {
      const Rect r = displayRect(d, centre);
      drawCentred(*pixels, readoutFont, d.values[static_cast<std::size_t>(frame - 1)], pal::kAccent,
                  {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f});
    }
    strip.setFrame(frame, *pixels);
  }
  return strip;
}

} // namespace artwork

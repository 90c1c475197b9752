/*
 * Turns response points into a chart of fixed size. axesFor picks the dB range from the data, and
 * the grid and the curve are both placed through the resulting Axes, so they line up. Painting
 * runs from background to panel to grid to curve, because later layers cover earlier ones. Only
 * the finished canvas is handed to writePng.
 */
#include "Plot.h"

#include "AtomicFile.h"
#include "PngFile.h"

#include <ImagingKit/ImagingKit.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace tovrix::host
{
namespace
{

constexpr int kWidth = 960;
constexpr int kHeight = 540;
// These margins leave a plot area of 862 by 418 pixels: columns 70 to 931, rows 72 to 489.
constexpr int kLeft = 70;
constexpr int kRight = 28;
constexpr int kTop = 72;
constexpr int kBottom = 50;
// A log axis cannot start at 0 Hz. The decades in drawGrid and the "10 Hz" text in
// writeResponsePlot repeat this value, so the three must change together.
constexpr double kLowest = 10.0;

constexpr KitPixel kBackground = KitPackPixel(255, 22, 24, 29);
constexpr KitPixel kPanel = KitPackPixel(255, 30, 33, 40);
constexpr KitPixel kMinorGrid = KitPackPixel(255, 40, 44, 53);
constexpr KitPixel kMajorGrid = KitPackPixel(255, 58, 64, 77);
constexpr KitPixel kZeroLine = KitPackPixel(255, 104, 112, 128);
constexpr KitPixel kLabel = KitPackPixel(255, 154, 163, 178);
constexpr KitPixel kTitle = KitPackPixel(255, 230, 233, 239);
constexpr KitPixel kCurve = KitPackPixel(255, 255, 170, 60);

struct Font
{
  KitCachedFont font;
  Font(int height, int weight, KitPixel color)
  {
    font.SetFromHFont(CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                 VARIABLE_PITCH, "DejaVu Sans"),
                      KIT_FONT_FLAG_OWNS_HFONT);
    font.SetTextColor(color);
  }
  // Draws one line with its top at y, its left, centre or right edge at x as `format` says.
  void draw(KitBitmap& dest, const std::string& text, int x, int y, int format)
  {
    // The box is 800 pixels wide and is placed around, after or before x, so that the alignment in
    // `format` anchors the text at x.
    RECT r{x - 400, y, x + 400, y + 100};
    if (!(format & (KIT_DT_CENTER | KIT_DT_RIGHT))) r = {x, y, x + 800, y + 100};
    if (format & KIT_DT_RIGHT) r = {x - 800, y, x, y + 100};
    font.DrawText(&dest, text.c_str(), -1, &r, format | KIT_DT_NOCLIP);
  }
};

// Where frequencies and levels land in the plot area.
struct Axes
{
  double nyquist;
  double lowDb;
  double highDb;

  int x(double frequency) const
  {
    // At 48000 Hz the axis ends at 24000, so 1000 Hz gives t = 2 / 3.38 = 0.592 and column 70 +
    // 509 = 579. The half sample rate must be above 10 Hz, or the divisor is not positive.
    const double t = std::log10(frequency / kLowest) / std::log10(nyquist / kLowest);
    return kLeft + static_cast<int>(std::lround(t * (kWidth - kLeft - kRight - 1)));
  }
  int y(double db) const
  {
    // Rows grow downwards, so highDb is t = 0. Levels outside the range are drawn on the nearest
    // edge.
    const double t = (highDb - std::clamp(db, lowDb, highDb)) / (highDb - lowDb);
    return kTop + static_cast<int>(std::lround(t * (kHeight - kTop - kBottom - 1)));
  }
};

// Lines every 6 dB, or every 12 dB on a tall plot, always through 0 dB.
double gridStep(double span)
{
  return span > 48.0 ? 12.0 : 6.0;
}

// A grid in whole multiples of its step that holds every point, at least 24 dB tall.
Axes axesFor(const std::vector<ResponsePoint>& points, double sampleRate)
{
  double lo = 0.0;
  double hi = 0.0;
  for (const auto& p : points)
  {
    lo = std::min(lo, p.db);
    hi = std::max(hi, p.db);
  }
  // For levels from -40 to 12.2 dB, top becomes 18 and bottom -42. That span of 60 asks for 12 dB
  // steps, which widen the range to 24 and -48. The clamps end the grid at 48 and -72 dB at the
  // furthest, whatever the points hold.
  double top = std::ceil(std::clamp(hi + 0.5, 6.0, 48.0) / 6.0) * 6.0;
  double bottom = std::floor(std::clamp(lo - 0.5, -72.0, -6.0) / 6.0) * 6.0;
  const double step = gridStep(top - bottom);
  top = std::ceil(top / step) * step;
  bottom = std::floor(bottom / step) * step;
  // A flat 0 dB response arrives here as 6 to -6 and leaves as 6 to -18. The step is 6 in this
  // case, so the bottom stays a multiple of it.
  if (top - bottom < 24.0) bottom = top - 24.0;
  return {sampleRate / 2.0, bottom, top};
}

std::string frequencyLabel(double f)
{
  char text[16];
  if (f >= 1000.0)
    std::snprintf(text, sizeof(text), "%gk", f / 1000.0);
  else
    std::snprintf(text, sizeof(text), "%g", f);
  return text;
}

void drawGrid(KitBitmap& canvas, const Axes& axes, Font& labels)
{
  const int plotTop = kTop;
  const int plotBottom = kHeight - kBottom - 1;
  for (double decade = 10.0; decade < axes.nyquist; decade *= 10.0)
    for (int m = 1; m <= 9; ++m)
    {
      const double f = decade * m;
      // Leaves only the inner loop, but the next decade is higher still and ends the outer one:
      // with 24000 as the limit, 20 kHz is the last line.
      if (f > axes.nyquist) break;
      const bool major = m == 1 || m == 2 || m == 5;
      KitLine(&canvas, axes.x(f), plotTop, axes.x(f), plotBottom, major ? kMajorGrid : kMinorGrid,
              1.0F, KIT_BLIT_MODE_COPY, false);
      if (major) labels.draw(canvas, frequencyLabel(f), axes.x(f), plotBottom + 8, KIT_DT_CENTER);
    }
  const double step = gridStep(axes.highDb - axes.lowDb);
  // The bounds and the step are whole numbers, so the sums are exact and the test for 0.0 below
  // finds the zero line.
  for (double db = axes.lowDb; db <= axes.highDb + 1e-9; db += step)
  {
    KitLine(&canvas, kLeft, axes.y(db), kWidth - kRight - 1, axes.y(db),
            db == 0.0 ? kZeroLine : kMajorGrid, 1.0F, KIT_BLIT_MODE_COPY, false);
    char text[16];
    std::snprintf(text, sizeof(text), db > 0 ? "+%g" : "%g", db);
    labels.draw(canvas, text, kLeft - 10, axes.y(db) - 7, KIT_DT_RIGHT);
  }
  labels.draw(canvas, "Hz", kWidth - kRight, plotBottom + 28, KIT_DT_RIGHT);
  labels.draw(canvas, "dB", kLeft - 10, plotTop - 22, KIT_DT_RIGHT);
}

void drawCurve(KitBitmap& canvas, const Axes& axes, const std::vector<ResponsePoint>& points)
{
  for (std::size_t i = 1; i < points.size(); ++i)
  {
    // Drops each segment with an end below the axis; for a point at 0 Hz the logarithm would have
    // no finite value.
    if (points[i].frequency < kLowest || points[i - 1].frequency < kLowest) continue;
    const int x1 = axes.x(points[i - 1].frequency);
    const int x2 = axes.x(points[i].frequency);
    const int y1 = axes.y(points[i - 1].db);
    const int y2 = axes.y(points[i].db);
    // Two pixels wide: the line and its neighbour below.
    KitLine(&canvas, x1, y1, x2, y2, kCurve, 1.0F, KIT_BLIT_MODE_COPY, true);
    KitLine(&canvas, x1, y1 + 1, x2, y2 + 1, kCurve, 1.0F, KIT_BLIT_MODE_COPY, true);
  }
}

} // namespace

void writeResponsePlot(const AtomicFile& out, const std::vector<ResponsePoint>& points,
                       double sampleRate, const std::string& title, const std::string& caption)
{
  KitMemBitmap canvas(kWidth, kHeight);
  KitFillRect(&canvas, 0, 0, kWidth, kHeight, kBackground, 1.0F, KIT_BLIT_MODE_COPY);
  KitFillRect(&canvas, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom, kPanel, 1.0F,
              KIT_BLIT_MODE_COPY);

  const Axes axes = axesFor(points, sampleRate);
  Font heading(18, FW_BOLD, kTitle);
  Font labels(12, FW_NORMAL, kLabel);
  drawGrid(canvas, axes, labels);
  drawCurve(canvas, axes, points);

  char rate[64];
  std::snprintf(rate, sizeof(rate), "  |  %.0f Hz, 10 Hz to %s Hz", sampleRate,
                frequencyLabel(sampleRate / 2.0).c_str());
  heading.draw(canvas, title, kLeft, 16, 0);
  labels.draw(canvas, caption + rate, kLeft, 42, 0);

  writePng(out, canvas);
}

} // namespace tovrix::host

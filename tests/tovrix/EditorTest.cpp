// The editor command end to end: the picture it writes shows, in every control's area, the film
// strip frame that the parameter values call for, at both backing scales; mouse events replayed
// through the window change parameters, and the picture follows.

#include "Editor.h"
#include "DefaultBundle.h"
#include "HostError.h"
#include "RunTool.h"
#include "UnitInstance.h"
#include "tests/support/TempDir.h"

#include <ImagingKit/KitPNG.h>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

using namespace tovrix::host;

namespace
{

using Bitmap = std::unique_ptr<KitBitmap>;

constexpr int kPanelWidth = 140;
constexpr int kPanelHeight = 617;

struct Control
{
  const char* picture;
  int frames;
  int x;
  int y;
  const char* parameter;
};

// The editor layout: each control's film strip, its frame count, its top-left corner and the
// parameter it shows.
const Control kControls[] = {
    {"by", 2, -2, 14, "Bypass"},     {"FreqL", 12, 57, 454, "FreqL"},
    {"GainL", 12, -1, 387, "GainL"}, {"FreqM", 12, 57, 300, "FreqM"},
    {"GainM", 12, -1, 233, "GainM"}, {"FreqH", 12, 57, 146, "FreqH"},
    {"GainH", 12, -1, 79, "GainH"},  {"LCut", 6, -1, 524, "LCut"},
    {"HCut", 6, 57, -6, "HCut"},     {"hiq", 2, 77, 90, "Hiq"},
    {"miq", 2, 77, 244, "Miq"},      {"liq", 2, 77, 398, "Liq"},
};

Bitmap load(const std::string& path)
{
  Bitmap b(KitLoadPNG(path.c_str()));
  EXPECT_NE(b, nullptr) << path;
  return b;
}

KitPixel at(const KitBitmap& b, int x, int y)
{
  return b.getBits()[y * b.getRowSpan() + x];
}

// The frame drawn over the background, as the editor composites it.
int composite(int over, int under, int alpha)
{
  return (over * alpha + under * (255 - alpha) + 127) / 255;
}

// The film strip frame whose composite over the background is closest to what the picture shows
// in the control's area (clipped to the panel).
int shownFrame(const KitBitmap& picture, int scale, const KitBitmap& bg, const KitBitmap& strip,
               const Control& c)
{
  const int frameHeight = strip.getHeight() / c.frames;
  int best = -1;
  double bestError = 1e300;
  for (int f = 0; f < c.frames; ++f)
  {
    double error = 0;
    for (int y = std::max(0, c.y); y < std::min(kPanelHeight, c.y + frameHeight); ++y)
      for (int x = std::max(0, c.x); x < std::min(kPanelWidth, c.x + strip.getWidth()); ++x)
      {
        const KitPixel src = at(strip, x - c.x, f * frameHeight + y - c.y);
        const KitPixel under = at(bg, x, y);
        const KitPixel shown = at(picture, x * scale, y * scale);
        const int a = KitPixelA(src);
        error += std::abs(composite(KitPixelR(src), KitPixelR(under), a) - KitPixelR(shown)) +
                 std::abs(composite(KitPixelG(src), KitPixelG(under), a) - KitPixelG(shown)) +
                 std::abs(composite(KitPixelB(src), KitPixelB(under), a) - KitPixelB(shown));
      }
    if (error < bestError) best = f, bestError = error;
  }
  return best;
}

// The frame a value selects: round((frames - 1) * normalized), as the knobs and switches draw.
int expectedFrame(const Control& c, double value)
{
  const bool gain = std::string(c.parameter).rfind("Gain", 0) == 0;
  const double normalized = gain ? (value + 16.0) / 32.0 : value / (c.frames - 1);
  return static_cast<int>(std::lround((c.frames - 1) * normalized));
}

std::string resources()
{
  return defaultBundlePath() + "/Contents/Resources/";
}

// Checks every control's area of the picture against the parameter values.
void expectFrames(const std::string& png, int scale, const std::map<std::string, double>& values)
{
  const Bitmap picture = load(png);
  ASSERT_EQ(picture->getWidth(), kPanelWidth * scale);
  ASSERT_EQ(picture->getHeight(), kPanelHeight * scale);
  const Bitmap bg = load(resources() + "bg.png");
  for (const auto& c : kControls)
  {
    const Bitmap strip = load(resources() + c.picture + ".png");
    EXPECT_EQ(shownFrame(*picture, scale, *bg, *strip, c), expectedFrame(c, values.at(c.parameter)))
        << c.parameter << " = " << values.at(c.parameter) << " at scale " << scale;
  }
}

std::map<std::string, double> defaults()
{
  return {{"GainL", 0}, {"FreqL", 0}, {"GainM", 0},  {"FreqM", 0}, {"GainH", 0}, {"FreqH", 0},
          {"LCut", 5},  {"HCut", 0},  {"Bypass", 0}, {"Hiq", 1},   {"Miq", 1},   {"Liq", 1}};
}

} // namespace

TEST(Editor, EveryControlShowsTheFrameOfItsParameterAtBothScales)
{
  TempDir dir;
  for (const int scale : {1, 2})
  {
    const std::string png = dir.file("default.png");
    const ToolResult r = runTool({"editor", png, "--scale", std::to_string(scale)});
    ASSERT_EQ(r.status, 0) << r.err;
    expectFrames(png, scale, defaults());

    auto values = defaults();
    values["FreqM"] = 7, values["GainH"] = 16, values["GainL"] = -9, values["LCut"] = 2;
    values["Bypass"] = 1, values["Hiq"] = 0, values["HCut"] = 4, values["FreqL"] = 11;
    std::vector<std::string> args = {"editor", dir.file("set.png"), "--scale",
                                     std::to_string(scale)};
    for (const auto& [name, v] : values)
    {
      std::ostringstream s;
      s << name << "=" << v;
      args.insert(args.end(), {"--set", s.str()});
    }
    const ToolResult set = runTool(args);
    ASSERT_EQ(set.status, 0) << set.err;
    expectFrames(dir.file("set.png"), scale, values);
  }
}

TEST(Editor, ReplayedEventsChangeParametersAndThePictureFollows)
{
  TempDir dir;
  const std::string png = dir.file("events.png");
  // A click on the bypass switch, then the low band's frequency knob dragged upwards.
  const ToolResult r = runTool({"editor", png, "--click", "25,30", "--drag", "98,490,0,-100"});
  ASSERT_EQ(r.status, 0) << r.err;

  auto values = defaults();
  const std::regex changed(R"(\n\s+(\w+)\s+(\S+) -> (\S+))");
  for (std::sregex_iterator m(r.out.begin(), r.out.end(), changed), end; m != end; ++m)
    values[(*m)[1]] = std::stod((*m)[3]);
  EXPECT_EQ(values["Bypass"], 1) << r.out;
  EXPECT_GT(values["FreqL"], 0) << r.out;
  EXPECT_EQ(values["FreqL"], std::round(values["FreqL"])) << "the knob snaps to a step: " << r.out;
  expectFrames(png, 1, values);
}

TEST(Editor, HugeDragsAndPointsSaturateInsteadOfOverflowing)
{
  TempDir dir;
  struct Case
  {
    std::string drag;
    std::string change;
  };
  // FreqL's knob at 98,490, starting from the middle of its range.
  const std::vector<Case> cases = {
      {"98,490,0,-2147483648", "FreqL      5 -> 11"},
      {"98,490,0,2147483647", "FreqL      5 -> 0"},
      {"98,490,-2147483648,-2147483648", "FreqL      5 -> 11"},
      {"98,490,0,-1000", "FreqL      5 -> 11"},
      {"2147483647,-2147483648,0,-2147483648", "no parameter changed"},
  };
  for (const auto& c : cases)
  {
    const ToolResult r =
        runTool({"editor", dir.file("e.png"), "--set", "FreqL=5", "--drag", c.drag});
    ASSERT_EQ(r.status, 0) << c.drag << "\n" << r.err;
    EXPECT_NE(r.out.find(c.change), std::string::npos) << c.drag << "\n" << r.out;
  }
}

// The editor path with a view whose pixels are known: each mouse event lands where the host aims
// it, the editor pixel given as the editor view maps window points (the pixel 2 right of and 2
// below the window's own), at both scales; what the view draws after it is what the picture shows.
TEST(EditorWindow, EventsLandOnThePixelsTheyNameAndThePictureIsTheWindowAtItsScale)
{
  TempDir dir;
  const KitPixel red = KitPackPixel(255, 255, 0, 0);
  const KitPixel blue = KitPackPixel(255, 0, 0, 255);
  for (const int scale : {1, 2})
  {
    const UnitInstance probe(EDITOR_PROBE_BUNDLE);
    const std::string png = dir.file("probe.png");
    const EditorPicture size =
        showEditor(probe.unit(), scale, {{10, 20, 0, 0, false}, {30, 40, 15, 25, true}}, png);
    EXPECT_EQ(size.width, 60 * scale);
    EXPECT_EQ(size.height, 80 * scale);
    const Bitmap picture = load(png);
    ASSERT_EQ(picture->getWidth(), 60 * scale);
    const auto shown = [&](int x, int y) { return at(*picture, x * scale, y * scale); };
    for (const auto& [x, y] : {std::pair{12, 22}, {32, 42}, {47, 67}, {38, 52}})
      EXPECT_EQ(shown(x, y), red) << x << "," << y << " at scale " << scale;
    for (const auto& [x, y] : {std::pair{0, 0}, {59, 79}, {10, 20}, {12, 26}, {50, 60}})
      EXPECT_EQ(shown(x, y), blue) << x << "," << y << " at scale " << scale;
  }
}

TEST(EditorWindow, AUnitThatAnswersNoEditorIsRefusedAndNothingIsWritten)
{
  TempDir dir;
  try
  {
    showEditor(nullptr, 1, {}, dir.file("none.png"));
    ADD_FAILURE() << "no error";
  }
  catch (const HostError& e)
  {
    EXPECT_EQ(std::string(e.what()).rfind("the unit has no Cocoa editor (", 0), 0U) << e.what();
  }
  EXPECT_TRUE(dir.entries().empty());
}

// With no display set the editor needs a private X server; where none can be started the user
// gets one line saying so, and no picture.
TEST(Editor, WithoutADisplayOrAnXServerItSaysSoInOneLine)
{
  TempDir dir;
  const char* display = std::getenv("DISPLAY");
  const std::string keptDisplay = display != nullptr ? display : "";
  const std::string keptPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::unsetenv("DISPLAY");
  ::setenv("PATH", dir.path().string().c_str(), 1); // no Xvfb there
  const ToolResult r = runTool({"editor", dir.file("e.png")});
  ::setenv("PATH", keptPath.c_str(), 1);
  if (display != nullptr) ::setenv("DISPLAY", keptDisplay.c_str(), 1);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tovrix: no X display is set and Xvfb, which would stand in for one, is not "
                   "installed (scripts/install-deps.sh installs it)\n");
  EXPECT_TRUE(dir.entries().empty());
}

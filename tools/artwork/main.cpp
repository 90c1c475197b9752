// tovrix_artwork: draws the editor's thirteen film strips, composes previews of the whole panel
// from them, and checks committed strips against the layout.

#include "Background.h"
#include "Check.h"
#include "KnobDesigns.h"
#include "Preview.h"
#include "SwitchDesigns.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace artwork;

constexpr const char* kUsage =
    "usage: tovrix_artwork --out DIR\n"
    "       tovrix_artwork --preview OUT.png --from DIR [--zoom N] [--set NAME=VALUE]...\n"
    "       tovrix_artwork --check DIR\n";

// Exit code 2 marks a malformed command line, apart from 1, which main returns when a command ran
// and failed.
int usage()
{
  std::fputs(kUsage, stderr);
  return 2;
}

bool generate(const std::string& dir)
{
  bool ok = paintBackground().write(dir);
  // The write stands to the left of && so that the remaining strips are still painted and written
  // after one fails; with ok first, the first failure would skip them.
  for (const KnobDesign& d : knobDesigns())
    ok = paintKnob(d).write(dir) && ok;
  for (const SwitchDesign& d : switchDesigns())
    ok = paintSwitch(d).write(dir) && ok;
  return ok;
}

// NAME=VALUE with a known parameter name and a value in its range.
bool applySetting(std::string_view arg, PlainValues& values)
{
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view name = arg.substr(0, eq);
  const std::string text(arg.substr(eq + 1));
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  for (std::size_t i = 0; i < kParameters.size(); ++i)
    if (std::string_view(kParameters[i].name) == name)
    {
      // Empty text needs its own test: strtod stops at once on the terminator, so it would pass as
      // 0. The range test is negated so that NaN, which fails both comparisons, is refused.
      if (text.empty() || *end != '\0' ||
          !(v >= kParameters[i].minValue && v <= kParameters[i].maxValue))
        return false;
      values[i] = v;
      return true;
    }
  return false;
}

} // namespace

int main(int argc, char** argv)
{
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--out") return generate(std::string(args[1])) ? 0 : 1;
  if (args.size() == 2 && args[0] == "--check") return checkArtwork(std::string(args[1])) ? 0 : 1;
  if (args.size() < 4 || args[0] != "--preview") return usage();

  std::string out(args[1]), from;
  int zoom = 1;
  PlainValues values = defaultValues();
  // Options are read in pairs after OUT. Settings add up over the defaults, and a repeated option
  // overrides the earlier one.
  for (std::size_t i = 2; i + 1 < args.size(); i += 2)
  {
    if (args[i] == "--from")
      from = args[i + 1];
    else if (args[i] == "--zoom")
      zoom = std::atoi(std::string(args[i + 1]).c_str());
    else if (args[i] != "--set" || !applySetting(args[i + 1], values))
    {
      std::fprintf(stderr, "artwork: bad argument %.*s %.*s\n", static_cast<int>(args[i].size()),
                   args[i].data(), static_cast<int>(args[i + 1].size()), args[i + 1].data());
      return usage();
    }
  }
  // atoi gives 0 for text that is not a number, which the lower zoom bound refuses. The loop
  // leaves a lone last option unread, so the odd count is caught here: --preview OUT --from DIR
  // --zoom is five arguments.
  if (from.empty() || zoom < 1 || zoom > 8 || args.size() % 2 != 0) return usage();
  return composePreview(from, values, zoom, out) ? 0 : 1;
}

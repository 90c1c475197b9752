// tovrix editor: the editor opened, mouse events replayed, its picture saved.

#include "Commands.h"

#include "CommonOptions.h"
#include "DistinctFiles.h"
#include "Editor.h"
#include "HostError.h"
#include "ParameterListing.h"
#include "Parameters.h"
#include "Settings.h"
#include "UnitInstance.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tovrix::host::cli
{

namespace
{

// Goes through the options in command-line order instead of looking them up by name, so that
// clicks and drags mixed on one line are replayed in the sequence they were typed.
std::vector<MouseAction> mouseActions(const Args& args)
{
  std::vector<MouseAction> actions;
  for (const auto& [name, value] : args.inOrder())
  {
    if (name == "click")
    {
      const auto v = parseIntegerList("--click", value, 2);
      // A click has no end point, so the second pair is zero and the flag false: 10 and 20 give
      // {10, 20, 0, 0, false}.
      actions.push_back({v[0], v[1], 0, 0, false});
    }
    else if (name == "drag")
    {
      const auto v = parseIntegerList("--drag", value, 4);
      actions.push_back({v[0], v[1], v[2], v[3], true});
    }
  }
  return actions;
}

int scaleOption(const Args& args)
{
  const std::string text = args.value("scale", "1");
  // The text itself is compared, so other spellings of the same number, such as "2.0" or "02", are
  // refused too.
  if (text != "1" && text != "2") throw HostError("--scale " + text + ": the scale is 1 or 2");
  return text == "1" ? 1 : 2;
}

} // namespace

void runEditor(const Args& args)
{
  args.expectPositionals(1, 1, "OUT.png");
  const std::string& out = args.positionals()[0];
  const int scale = scaleOption(args);
  const auto actions = mouseActions(args);
  checkDistinctFiles({args.value("preset")}, {out});

  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  applySettings(instance, params, settingsOf(args));
  // Read after the settings are applied and before any mouse event, so the comparison below
  // reports what the events changed and not what --set or --preset did.
  std::vector<float> before;
  for (const auto& p : params.all())
    before.push_back(params.value(p));

  const EditorPicture picture = showEditor(instance.unit(), scale, actions, out);
  std::printf("%s: the editor at scale %d, %dx%d pixels\n", out.c_str(), scale, picture.width,
              picture.height);
  // Events go to editor pixels; one that starts outside the editor reaches no control.
  const int width = picture.width / scale;
  // Mouse positions are in editor units, not picture pixels: a picture 1200 pixels wide at scale 2
  // gives 600, so x runs from 0 to 599.
  const int height = picture.height / scale;
  for (const auto& a : actions)
    if (a.x < 0 || a.y < 0 || a.x >= width || a.y >= height)
      std::printf("  --%s %d,%d is outside the editor (0..%d, 0..%d): nothing there to %s\n",
                  a.drag ? "drag" : "click", a.x, a.y, width - 1, height - 1,
                  a.drag ? "drag" : "click");
  bool changed = false;
  for (std::size_t i = 0; i < params.all().size(); ++i)
  {
    const auto& p = params.all()[i];
    const float now = params.value(p);
    // Entry i of before belongs to parameter i because both loops walk params.all() in the same
    // order. The comparison is exact, so even a tiny move is listed.
    if (now == before[i]) continue;
    std::printf("  %-10s %s -> %s  (shown as %s)\n", p.name.c_str(), formatValue(before[i]).c_str(),
                formatValue(now).c_str(), shownAs(instance, params, p, now).c_str());
    changed = true;
  }
  // Without any click or drag there was nothing to change a parameter, so the line would say
  // nothing and is left out.
  if (!actions.empty() && !changed) std::printf("  no parameter changed\n");
}

} // namespace tovrix::host::cli

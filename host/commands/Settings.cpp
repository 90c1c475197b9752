#include "Settings.h"

#include "Preset.h"

namespace tovrix::host::cli
{

Settings settingsOf(const Args& args)
{
  return {args.value("preset"), args.values("set")};
}

// The preset first, then every value in order, as a host restores a saved state and then automates.
void applySettings(const UnitInstance& instance, Parameters& params, const Settings& settings)
{
  if (!settings.preset.empty())
  {
    const auto state = loadPreset(settings.preset, instance.description());
    restorePreset(instance.unit(), state.get(), settings.preset);
  }
  for (const auto& assignment : settings.assignments)
    params.assign(assignment);
}

// "GainL=6 FreqL=8": the parameters that differ from their defaults, for captions and reports.
std::string changedSettings(Parameters& params)
{
  std::string text;
  for (const auto& p : params.all())
  {
    const float v = params.value(p);
    if (v != p.defaultValue) text += (text.empty() ? "" : " ") + p.name + "=" + formatValue(v);
  }
  return text.empty() ? "default settings" : text;
}

} // namespace tovrix::host::cli

// tovrix preset save and show: .aupreset files of the unit's state.

#include "Commands.h"

#include "CommonOptions.h"
#include "DistinctFiles.h"
#include "ParameterListing.h"
#include "Parameters.h"
#include "Preset.h"
#include "Settings.h"
#include "UnitInfo.h"
#include "UnitInstance.h"
#include "UsageError.h"

#include <cstdio>
#include <string>

namespace tovrix::host::cli
{

namespace
{

// The name a saved preset gets: --name, else that of the preset file it starts from, else the
// unit's own (the name of its current factory preset).
std::string savedPresetName(const Args& args, const UnitInstance& instance,
                            CFPropertyListRef unitState)
{
  if (args.has("name")) return args.value("name");
  // The file is read again just for its name; its state has already reached the unit through
  // applySettings. The loaded object is a temporary that lasts until presetName has returned.
  if (args.has("preset"))
    return presetName(loadPreset(args.value("preset"), instance.description()).get());
  return presetName(unitState);
}

// Brings a new instance to the wanted settings, copies its whole state, puts the name into that
// state and writes it out. The saved file therefore holds the --preset state with the --set values
// on top.
void runPresetSave(const Args& args, const std::string& path)
{
  // Compares the preset to start from with the file to write, before either is opened.
  checkDistinctFiles({args.value("preset")}, {path});
  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  applySettings(instance, params, settingsOf(args));
  // Has to follow applySettings, or the copy would hold the unit's initial state. It also supplies
  // the name when neither --name nor --preset is given.
  const auto unitState = copyClassInfo(instance.unit());
  const auto state =
      withPresetName(unitState.get(), savedPresetName(args, instance, unitState.get()));
  savePreset(path, state.get());
  // The name is read back from the state that was saved, so the report matches the file.
  std::printf("saved %s: preset \"%s\", %s\n", path.c_str(), presetName(state.get()).c_str(),
              changedSettings(params).c_str());
}

void runPresetShow(const Args& args, const std::string& path)
{
  // Save and show share the command's one option list, so these options get past the parser and
  // have to be refused here.
  if (args.has("set") || args.has("preset") || args.has("name"))
    throw UsageError("preset show: --set, --preset and --name belong to preset save");
  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  const auto state = loadPreset(path, instance.description());
  // The file goes through the unit before the table is printed, so the table shows the values the
  // unit took from it and not the raw file contents.
  restorePreset(instance.unit(), state.get(), path);
  const auto& d = instance.description();
  std::printf("%s: Audio Unit preset \"%s\" for %s %s %s\n", path.c_str(),
              presetName(state.get()).c_str(), fourCharCode(d.componentType).c_str(),
              fourCharCode(d.componentSubType).c_str(),
              fourCharCode(d.componentManufacturer).c_str());
  printParameters(instance, params);
}

} // namespace

void runPreset(const Args& args)
{
  args.expectPositionals(2, 2, "save FILE or show FILE");
  const std::string& action = args.positionals()[0];
  // Each return leaves the function with the action's result, which is void, so the throw is
  // reached only by an unknown action.
  if (action == "save") return runPresetSave(args, args.positionals()[1]);
  if (action == "show") return runPresetShow(args, args.positionals()[1]);
  throw UsageError("preset: unknown action \"" + action + "\" (save or show)");
}

} // namespace tovrix::host::cli

/*
 * Extends a command's own option list with the shared ones, and turns the parsed arguments back
 * into a bundle path and a way of opening the unit. withSettings ends by calling withCommon, so a
 * command that takes settings calls just that one and still gets both groups.
 */
#include "CommonOptions.h"

#include "DefaultBundle.h"

namespace tovrix::host::cli
{

const char* const kSettingsHelp =
    "  --set NAME=VALUE   set a parameter (repeatable; names as 'tovrix params' lists them,\n"
    "                     ignoring case; the value in the parameter's own units and range)\n"
    "  --preset FILE      restore an .aupreset file first (at most 4 MB); --set values\n"
    "                     apply after it\n";

const char* const kCommonHelp =
    "  --bundle PATH      load this TOVRIX.component instead of the one built with tovrix\n"
    "  --component-manager\n"
    "                     open the unit through the Component Manager and its entry point\n"
    "                     instead of the AudioComponent calls and the factory function\n"
    "  -h, --help         show this help\n";

std::vector<OptionSpec> withCommon(std::vector<OptionSpec> options)
{
  // The flag says whether a value follows the option: --bundle needs its PATH, while
  // --component-manager stands alone and is only tested for presence in doorOf.
  options.push_back({"bundle", true});
  options.push_back({"component-manager", false});
  return options;
}

std::vector<OptionSpec> withSettings(std::vector<OptionSpec> options)
{
  options.push_back({"set", true});
  options.push_back({"preset", true});
  return withCommon(std::move(options));
}

std::string bundleOf(const Args& args)
{
  return args.value("bundle", defaultBundlePath());
}

Door doorOf(const Args& args)
{
  return args.has("component-manager") ? Door::ComponentManager : Door::AudioComponent;
}

} // namespace tovrix::host::cli

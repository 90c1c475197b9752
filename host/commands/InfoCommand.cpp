// tovrix info: what the unit reports about itself.

#include "Commands.h"

#include "CommonOptions.h"
#include "Parameters.h"
#include "ReportText.h"
#include "UnitInfo.h"
#include "UnitInstance.h"

#include <cstdio>
#include <string>

namespace tovrix::host::cli
{

void runInfo(const Args& args)
{
  // Comes first so that a stray argument is refused before the component is loaded.
  args.expectPositionals(0, 0, "no arguments");
  const UnitInstance instance(bundleOf(args), doorOf(args));
  const AudioUnit unit = instance.unit();
  const Parameters params(unit);
  const auto& d = instance.description();
  const std::string view = cocoaViewClass(unit);
  // Joined into one quoted list; the separator depends on whether anything has been added yet, so
  // A and B become "A", "B" and no presets leave the string empty for the "none" below.
  std::string presets;
  for (const auto& name : factoryPresetNames(unit))
    presets += (presets.empty() ? "\"" : ", \"") + name + "\"";

  std::printf("%s\n", instance.name().c_str());
  std::printf("  component   %s %s %s (type, subtype, manufacturer)\n",
              fourCharCode(d.componentType).c_str(), fourCharCode(d.componentSubType).c_str(),
              fourCharCode(d.componentManufacturer).c_str());
  std::printf("  version     %s\n", versionText(instance.version()).c_str());
  std::printf("  bundle      %s\n", instance.bundlePath().c_str());
  // Asks the instance how it was opened instead of repeating the option, so the line tells what
  // happened.
  std::printf("  opened by   %s\n",
              doorText(instance.throughFactory() ? Door::AudioComponent : Door::ComponentManager));
  std::printf("  channels    %s\n", describeChannels(channelConfigurations(unit)).c_str());
  std::printf("  latency     %s\n", seconds(latencySeconds(unit)).c_str());
  std::printf("  tail        %s\n", seconds(tailSeconds(unit)).c_str());
  std::printf("  parameters  %zu (tovrix params lists them)\n", params.all().size());
  std::printf("  presets     %s\n", presets.empty() ? "none" : presets.c_str());
  // The joined string is a temporary that lives until the printf statement ends, so its c_str()
  // stays valid for the call.
  std::printf("  editor      %s\n",
              view.empty() ? "none" : ("Cocoa view, factory class " + view).c_str());
}

} // namespace tovrix::host::cli

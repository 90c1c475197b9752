// tovrix params: every parameter after the given settings.

#include "Commands.h"

#include "CommonOptions.h"
#include "ParameterListing.h"
#include "Parameters.h"
#include "Settings.h"
#include "UnitInstance.h"

namespace tovrix::host::cli
{

void runParams(const Args& args)
{
  args.expectPositionals(0, 0, "no arguments");
  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  applySettings(instance, params, settingsOf(args));
  printParameters(instance, params);
}

} // namespace tovrix::host::cli

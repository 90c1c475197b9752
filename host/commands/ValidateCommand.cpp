// tovrix validate: the conformance checks.

#include "Commands.h"

#include "CommonOptions.h"
#include "UsageError.h"
#include "Validate.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace tovrix::host::cli
{

void runValidate(const Args& args)
{
  args.expectPositionals(0, 0, "no arguments");
  std::uint64_t seed = std::random_device{}();
  if (args.has("seed"))
  {
    const long n = parseInteger("--seed", args.value("seed"));
    // Refused before the cast, which would turn -1 into a huge unsigned seed.
    if (n < 0) throw UsageError("--seed " + args.value("seed") + ": the seed is 0 or more");
    seed = static_cast<std::uint64_t>(n);
  }
  // Returning normally makes run report success with status 0, so a failed validation has to leave
  // by an exception.
  if (!validateBundle(bundleOf(args), doorOf(args), seed, args.value("only"), stdout))
    throw HostError("validation failed");
}

} // namespace tovrix::host::cli

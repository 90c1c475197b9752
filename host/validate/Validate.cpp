#include "Validate.h"

#include "IdentityChecks.h"
#include "LifecycleChecks.h"
#include "PropertyChecks.h"
#include "Report.h"
#include "Session.h"

#include <chrono>

namespace tovrix::host
{

bool validateBundle(const std::string& bundlePath, std::uint64_t seed, std::FILE* out)
{
  using namespace validate;
  const auto start = std::chrono::steady_clock::now();
  std::fprintf(out, "tovrix validate: %s\nseed %llu (repeat a run with --seed %llu)\n\n",
               bundlePath.c_str(), static_cast<unsigned long long>(seed),
               static_cast<unsigned long long>(seed));
  const Session session{bundlePath, seed};
  Report report(out);
  const auto test = [&](const char* name, void (*run)(Check&, const Session&))
  { report.run(name, [&](Check& check) { run(check, session); }); };

  test("lifecycle: open and close ten times, no leak", checkOpenClose);
  test("lifecycle: selectors, initialize, uninitialize, reset", checkSelectors);
  test("identity: Info.plist, GetComponentInfo and properties agree", checkIdentity);
  test("properties: get-info and get of IDs 0-64 and 1000, every scope, elements 0-2",
       checkPropertyGets);
  test("properties: set of each with a zero-filled record of its documented size",
       checkPropertySets);

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report.summary(seconds);
}

} // namespace tovrix::host

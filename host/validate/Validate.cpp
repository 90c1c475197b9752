/*
 * Picks the conformance tests whose names contain a given text and runs them in order against one
 * bundle. A table pairs each name with a check function, and a first pass over it both selects
 * tests and gathers the name prefixes for the usage error. That error is thrown before the header
 * is printed or the session is made. The chosen tests then share one const Session, while Report
 * supplies each with a Check and gives the final verdict.
 */
#include "Validate.h"

#include "AutomationChecks.h"
#include "ChannelChecks.h"
#include "EditorChecks.h"
#include "IdentityChecks.h"
#include "LifecycleChecks.h"
#include "ParameterChecks.h"
#include "PropertyChecks.h"
#include "RenderChecks.h"
#include "Report.h"
#include "Session.h"
#include "StateChecks.h"
#include "UsageError.h"

#include <chrono>
#include <utility>
#include <vector>

namespace tovrix::host
{

bool validateBundle(const std::string& bundlePath, Door door, std::uint64_t seed,
                    const std::string& only, std::FILE* out)
{
  using namespace validate;
  using Test = std::pair<std::string, void (*)(Check&, const Session&)>;
  // The table's order is the run order. The names are also what `only` is matched against, so
  // rewording one changes which runs select it.
  const std::vector<Test> all = {
      {"lifecycle: open and close ten times, no leak", checkOpenClose},
      {"lifecycle: selectors, initialize, uninitialize, reset", checkSelectors},
      {"identity: Info.plist, the registry and properties agree", checkIdentity},
      {"properties: get-info and get of IDs 0-64 and 1000, every scope, elements 0-2",
       checkPropertyGets},
      {"properties: set of each with a zero-filled record of its documented size",
       checkPropertySets},
      {"properties: listeners added, called and removed", checkPropertyListeners},
      {"channels: each supported configuration renders, others are refused",
       checkChannelConfigurations},
      {"parameters: range ends, random, out of range, NaN, infinities, both paths",
       checkParameterValues},
      {"parameters: display strings, names, value strings", checkParameterTexts},
      {"parameters: scheduled immediate events", checkScheduledParameters},
      {"rendering: 6 sample rates by 7 block sizes, noise in, clean out", checkRenderSweep},
      {"rendering: noise into seconds of silence, no subnormal tail", checkRenderIntoSilence},
      {"rendering: too many frames, no sample time, no such bus refused", checkRenderRefusals},
      {"rendering: callback, fast dispatch, upstream unit, null output buffers", checkRenderInputs},
      {"automation: random changes every 32 frames while rendering", checkAutomation},
      {"bypass: property and parameter on and off, bit-exact when on", checkBypass},
      {"state: ClassInfo saved and restored into fresh instances", checkStateRoundTrip},
      {"state: foreign and damaged dictionaries refused, nothing changed", checkStateRefusals},
      {"state: factory presets listed and selected", checkFactoryPresets},
      {"editor: opened, drawn and closed ten times, no leak", checkEditorOpenClose},
      {"editor: opened while another thread renders", checkEditorWhileRendering},
  };
  std::vector<Test> chosen;
  std::string themes;
  for (const auto& test : all)
  {
    // The match is case-sensitive and may fall anywhere in the name; an empty `only` is found at
    // position 0 of every name.
    if (test.first.find(only) != std::string::npos) chosen.push_back(test);
    // The prefix keeps its colon: "bypass: property and ..." gives "bypass:". A name without a
    // colon would give npos + 1 = 0, an empty prefix that the next line never adds.
    const std::string theme = test.first.substr(0, test.first.find(':') + 1);
    if (themes.find(theme) == std::string::npos) themes += (themes.empty() ? "" : ", ") + theme;
  }
  if (chosen.empty())
    throw UsageError("--only \"" + only + "\": no test's name contains it, so no test ran (the " +
                     "names begin with " + themes + ")");

  const auto start = std::chrono::steady_clock::now();
  // uint64_t may be a different type from unsigned long long, which %llu requires, hence the
  // casts.
  std::fprintf(out,
               "tovrix validate: %s\nthrough %s\nseed %llu (repeat a run with --seed %llu)\n\n",
               bundlePath.c_str(), doorText(door), static_cast<unsigned long long>(seed),
               static_cast<unsigned long long>(seed));
  // Made after the clock starts, so the reported time includes setting up the session. It must
  // outlive the loop, whose lambdas hold it by reference.
  const Session session{bundlePath, door, seed};
  Report report(out);
  // A plain loop variable: clang 14 cannot capture a structured binding in the lambda.
  for (const Test& test : chosen)
    report.run(test.first, [&](Check& check) { test.second(check, session); });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report.summary(seconds);
}

} // namespace tovrix::host

/*
 * Runs the conformance tests in a fixed order and prints their results. The bundle path and seed
 * go into one Session that the tests share as const, and a Report runs each test, counts it and
 * prints the summary. A test is a name paired with a function taking a Check and the Session, so
 * adding one takes a single line in the list. The name is also what the filter is matched against.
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

#include <chrono>

namespace tovrix::host
{

bool validateBundle(const std::string& bundlePath, std::uint64_t seed, const std::string& only,
                    std::FILE* out)
{
  using namespace validate;
  // A steady clock keeps the measured time right when the system's clock is set during the run.
  const auto start = std::chrono::steady_clock::now();
  // Printed before the tests start, so the seed stands at the head of the output whatever follows.
  std::fprintf(out, "tovrix validate: %s\nseed %llu (repeat a run with --seed %llu)\n\n",
               bundlePath.c_str(), static_cast<unsigned long long>(seed),
               static_cast<unsigned long long>(seed));
  const Session session{bundlePath, seed};
  Report report(out);
  // The filter matches anywhere in the name and minds case: "state:" runs three tests, "leak" the
  // two that open and close repeatedly. An empty filter is found in every name. Tests filtered out
  // do not reach the report, so they do not count as run.
  const auto test = [&](const std::string& name, void (*run)(Check&, const Session&))
  {
    if (name.find(only) != std::string::npos)
      report.run(name, [&](Check& check) { run(check, session); });
  };

  // Rewording a name also changes which filters select the test.
  test("lifecycle: open and close ten times, no leak", checkOpenClose);
  test("lifecycle: selectors, initialize, uninitialize, reset", checkSelectors);
  test("identity: Info.plist, GetComponentInfo and properties agree", checkIdentity);
  test("properties: get-info and get of IDs 0-64 and 1000, every scope, elements 0-2",
       checkPropertyGets);
  test("properties: set of each with a zero-filled record of its documented size",
       checkPropertySets);
  test("properties: listeners added, called and removed", checkPropertyListeners);
  test("channels: each supported configuration renders, others are refused",
       checkChannelConfigurations);
  test("parameters: range ends, random, out of range, NaN, infinities, both paths",
       checkParameterValues);
  test("parameters: display strings, names, value strings", checkParameterTexts);
  test("parameters: scheduled immediate events", checkScheduledParameters);
  test("rendering: 6 sample rates by 7 block sizes, noise in, clean out", checkRenderSweep);
  test("rendering: noise into seconds of silence, no subnormal tail", checkRenderIntoSilence);
  test("rendering: too many frames, no sample time, no such bus refused", checkRenderRefusals);
  test("rendering: callback, fast dispatch, upstream unit, null output buffers", checkRenderInputs);
  test("automation: random changes every 32 frames while rendering", checkAutomation);
  test("bypass: property and parameter on and off, bit-exact when on", checkBypass);
  test("state: ClassInfo saved and restored into fresh instances", checkStateRoundTrip);
  test("state: foreign and damaged dictionaries refused, nothing changed", checkStateRefusals);
  test("state: factory presets listed and selected", checkFactoryPresets);
  test("editor: opened, drawn and closed ten times, no leak", checkEditorOpenClose);
  test("editor: opened while another thread renders", checkEditorWhileRendering);

  // A mistyped filter must not look like a pass, so a run without tests answers false and prints
  // the filter.
  if (report.ran() == 0)
  {
    std::fprintf(out, "no test's name contains \"%s\"\n", only.c_str());
    return false;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The summary also gives the verdict that is handed back to the caller.
  return report.summary(seconds);
}

} // namespace tovrix::host

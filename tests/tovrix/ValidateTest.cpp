// tovrix validate, run as a user runs it: on the built bundle it passes, and on a copy of it that
// gets one documented answer wrong it fails that test, says what is wrong and passes the others.

#include "DefaultBundle.h"
#include "Editor.h"
#include "RunTool.h"
#include "UnitInstance.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>

using namespace tovrix::host;

namespace
{

// One run of tovrix validate: how it ended, its output, and each test's result by name.
struct Validation
{
  int status = -1;
  std::string out;
  std::map<std::string, bool> passed;
};

// Every test, or only those whose names contain `only`, through the AudioComponent calls or the
// Component Manager.
Validation validate(const std::string& bundle, const std::string& only = "",
                    Door door = Door::AudioComponent)
{
  std::vector<std::string> args = {"validate", "--bundle", bundle, "--seed", "11", "--only", only};
  if (door == Door::ComponentManager) args.push_back("--component-manager");
  const ToolResult r = runTool(args);
  Validation v{r.status, r.out, {}};
  static const std::regex line(R"(^  (.+?) \.+ (pass|FAIL)  \(\d+ ms\)$)");
  std::istringstream lines(r.out);
  std::string text;
  std::smatch m;
  while (std::getline(lines, text))
    if (std::regex_match(text, m, line)) v.passed[m[1]] = m[2] == "pass";
  return v;
}

std::string faultyBundle(int fault)
{
  return std::string(FAULTY_UNIT_DIR) + "/FaultyUnit" + std::to_string(fault) + ".component";
}

struct Fault
{
  int number;
  // The tests of the fault's theme, which the run is limited to.
  const char* theme;
  const char* test;
  const char* says;
};

void PrintTo(const Fault& f, std::ostream* os)
{
  *os << "fault " << f.number << " (" << f.test << ")";
}

class ValidateFault : public ::testing::TestWithParam<Fault>
{
};

} // namespace

TEST(Validate, PassesEveryTestOnTheBuiltBundleThroughEitherDoor)
{
  for (const Door door : {Door::AudioComponent, Door::ComponentManager})
  {
    SCOPED_TRACE(doorText(door));
    const Validation v = validate(defaultBundlePath(), "", door);
    ASSERT_GE(v.passed.size(), 21U) << v.out;
    for (const auto& [name, ok] : v.passed)
      EXPECT_TRUE(ok) << name << "\n" << v.out;
    EXPECT_EQ(v.status, 0) << v.out;
    EXPECT_NE(v.out.find(" 0 failed"), std::string::npos) << v.out;
    EXPECT_NE(v.out.find(std::string("through ") + doorText(door)), std::string::npos) << v.out;
  }
}

TEST_P(ValidateFault, FailsThatTestAloneAndSaysWhy)
{
  const Fault& f = GetParam();
  // The faults sit behind the Component Manager entry, the faulty bundles' only door.
  const Validation v = validate(faultyBundle(f.number), f.theme, Door::ComponentManager);
  EXPECT_EQ(v.status, 1) << v.out;
  ASSERT_EQ(v.passed.count(f.test), 1U) << v.out;
  EXPECT_FALSE(v.passed.at(f.test)) << v.out;
  EXPECT_NE(v.out.find(f.says), std::string::npos) << v.out;
  // Every other test of the theme ends as it does on the real bundle: the run goes on past the
  // fault and puts it where it belongs.
  const Validation real = validate(defaultBundlePath(), f.theme, Door::ComponentManager);
  EXPECT_EQ(v.passed.size(), real.passed.size()) << v.out;
  for (const auto& [name, ok] : real.passed)
  {
    if (name == f.test) continue;
    EXPECT_EQ(v.passed.count(name) && v.passed.at(name), ok) << name << "\n" << v.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneWrongAnswer, ValidateFault,
    ::testing::Values(
        Fault{1, "properties:",
              "properties: get-info and get of IDs 0-64 and 1000, every scope, elements 0-2",
              "LastRenderError (22) on global element 0, get-info: writable yes, documented no"},
        Fault{2, "rendering:", "rendering: too many frames, no sample time, no such bus refused",
              "a render of one frame more than the maximum (selector): answered 0"},
        Fault{3, "parameters:",
              "parameters: range ends, random, out of range, NaN, infinities, both paths",
              "on scope 1 through the selector: get answered 0"},
        Fault{4, "state:", "state: foreign and damaged dictionaries refused, nothing changed",
              "a state with a subtype of another component: answered 0"},
        Fault{5, "properties:",
              "properties: get-info and get of IDs 0-64 and 1000, every scope, elements 0-2",
              "the unit crashed the test (Aborted) in: property (40) on global element 0, get"},
        // The process's other libraries (the AppKit among them) may give memory back in a
        // round, so the verdict, not every round, is what the fault must reach.
        Fault{6, "lifecycle:", "lifecycle: open and close ten times, no leak",
              "bytes in all: a leak"}),
    [](const auto& info) { return "Fault" + std::to_string(info.param.number); });

TEST(Validate, RunsOnlyTheTestsNamedAndSaysSoWhenNoneIs)
{
  const Validation some = validate(defaultBundlePath(), "bypass:");
  EXPECT_EQ(some.passed.size(), 1U) << some.out;
  EXPECT_EQ(some.passed.count("bypass: property and parameter on and off, bit-exact when on"), 1U)
      << some.out;
  // No test ran, so nothing failed either: a usage error, one line, and no run reported.
  const ToolResult none = runTool({"validate", "--only", "no such test"});
  EXPECT_EQ(none.status, 2) << none.err;
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "tovrix: --only \"no such test\": no test's name contains it, so no test "
                      "ran (the names begin with lifecycle:, identity:, properties:, channels:, "
                      "parameters:, rendering:, automation:, bypass:, state:, editor:)\n");
}

// The editor's first openings keep what they fill (at scale 2, a drawing buffer of over a
// megabyte), and later ones reuse it: the line says so and agrees with the verdict.
TEST(Validate, TheEditorsHeapLineSaysWhatItMeasuredAndAgreesWithTheVerdict)
{
  if (!TOVRIX_COCOA_VIEW) GTEST_SKIP() << kNoCocoaEditor;
  const Validation v = validate(defaultBundlePath(), "editor: opened, drawn");
  ASSERT_EQ(v.passed.size(), 1U) << v.out;
  EXPECT_TRUE(v.passed.begin()->second) << v.out;
  const std::regex kept(R"(the first two rounds kept (\d+) bytes \(filled once, then reused\))");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(v.out, m, kept)) << v.out;
  EXPECT_GT(std::stol(m[1]), 1000000L) << v.out;
  EXPECT_EQ(v.out.find("a leak"), std::string::npos) << v.out;
}

#if !TOVRIX_COCOA_VIEW
// A build without the Cocoa view cannot open any unit's editor: each editor check says so.
TEST(Validate, WithoutTheCocoaEditorTheEditorChecksSayWhyTheyAreSkipped)
{
  const Validation v = validate(defaultBundlePath(), "editor:");
  ASSERT_EQ(v.passed.size(), 2U) << v.out;
  const std::string line = std::string("skipped: ") + kNoCocoaEditor;
  std::size_t said = 0;
  for (auto at = v.out.find(line); at != std::string::npos; at = v.out.find(line, at + 1))
    ++said;
  EXPECT_EQ(said, 2U) << v.out;
}
#endif

TEST(Validate, CountsTheFactoryPresetsInWords)
{
  const Validation v = validate(defaultBundlePath(), "state: factory presets");
  ASSERT_EQ(v.passed.size(), 1U) << v.out;
  EXPECT_NE(v.out.find("          1 factory preset\n"), std::string::npos) << v.out;
}

TEST(Validate, RefusesASeedThatIsNoNumber)
{
  for (const char* seed : {"-3", "twelve", ""})
  {
    const ToolResult r = runTool({"validate", "--seed", seed});
    EXPECT_EQ(r.status, 2) << seed;
    EXPECT_NE(r.err.find("--seed"), std::string::npos) << r.err;
  }
}

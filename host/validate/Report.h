#pragma once

#include <AudioUnit/AudioUnit.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tovrix::host::validate
{

// One test of the conformance run: what it found wrong and what it measured. A test fails as
// soon as one expectation does not hold; it keeps going so that every fault is listed.
class Check
{
public:
  // Records `failure` unless `ok`, and answers `ok`, so callers can skip a dependent step.
  bool expect(bool ok, const std::string& failure);
  void fail(const std::string& failure) { expect(false, failure); }
  // A measurement printed with the result (timings, counts); never decides the result.
  void note(const std::string& text) { mNotes.push_back(text); }
  // Names what the test does next, so that a crash in it can be placed.
  void step(const std::string& what);

  bool failed() const { return mFailureCount != 0; }
  std::size_t failureCount() const { return mFailureCount; }
  const std::vector<std::string>& failures() const { return mFailures; }
  const std::vector<std::string>& notes() const { return mNotes; }

  // Only the first failures are kept word for word; the rest are counted.
  static constexpr std::size_t kListedFailures = 12;

  // As lines, for the test's process to hand its result to the run's; steps go out at once
  // through `stepOut` when it is not -1.
  explicit Check(int stepOut = -1) : mStepOut(stepOut) {}
  std::string serialize() const;
  static Check parse(const std::string& lines);
  // The last step begun, as parsed.
  const std::string& lastStep() const { return mLastStep; }
  // Takes in the failures and notes of a part run on its own.
  void absorb(const Check& part);

private:
  int mStepOut = -1;
  std::string mLastStep;
  std::size_t mFailureCount = 0;
  std::vector<std::string> mFailures;
  std::vector<std::string> mNotes;
};

// Runs the tests one by one, each in a child process of its own, so that a unit that crashes or
// hangs fails that test and the run goes on; prints each name before it runs and its result,
// failures and notes after it; then the summary.
class Report
{
public:
  // A test still running after this long has hung; it is stopped and fails.
  static constexpr int kTimeLimitSeconds = 300;

  explicit Report(std::FILE* out) : mOut(out) {}

  // A test that throws fails with the exception's message; one whose process dies, with the
  // signal or status it ended with.
  void run(const std::string& name, const std::function<void(Check&)>& test);
  // Prints the totals; answers whether every test passed.
  bool summary(double seconds) const;
  std::size_t ran() const { return mPassed + mFailed; }

private:
  std::FILE* mOut;
  std::size_t mPassed = 0;
  std::size_t mFailed = 0;
  std::vector<std::string> mFailedNames;
};

// Runs the parts of a test in a process of their own, one after the other. When that process
// dies, runs them once more each in a process of its own, so that the crash is placed in its
// part and the other parts are still checked. The parts' failures and notes join `check`; each
// part must leave the unit as the next one expects it.
void runParts(Check& check, const std::vector<std::function<void(Check&)>>& parts);

// "0", or the error's name and number.
std::string answerText(OSStatus status);

} // namespace tovrix::host::validate

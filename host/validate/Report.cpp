/*
 * Runs each test in a forked child and brings its result back through a pipe as lines of text. The
 * child's Check writes its steps at once and its failures, notes and count at the end; the parent
 * reads until end of file or the deadline, reaps the child, parses the lines and adds a failure if
 * the child died. A child works on a copy of memory, so those lines are all that the parent's
 * Check learns from it. runParts() uses the same mechanism from within a test, one process deeper.
 */
#include "Report.h"

#include "Status.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovrix::host::validate
{
namespace
{

// Names are padded with dots to this width so the results line up; a longer name still gets one
// dot.
constexpr std::size_t kNameWidth = 78;

// Check::parse() splits at newlines, so one inside a message would cut it short and start a bogus
// record.
std::string oneLine(std::string text)
{
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

void writeAll(int fd, const std::string& text)
{
  std::size_t done = 0;
  while (done < text.size())
  {
    // A pipe may take fewer bytes than offered, hence the loop.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Everything the child writes until it closes its end; false when the time limit passes first.
bool readAll(int fd, std::string& text, std::chrono::steady_clock::time_point deadline)
{
  char chunk[4096];
  for (;;)
  {
    // Worked out anew on each pass, so a child that keeps writing cannot push the deadline back.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, chunk, sizeof(chunk));
    if (n < 0 && errno == EINTR) continue;
    // Zero means that every write end is closed, which also happens when the child dies; its exit
    // status tells the two apart.
    if (n <= 0) return true;
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

[[noreturn]] void runChild(int fd, const std::function<void(Check&)>& test)
{
  Check check(fd);
  try
  {
    test(check);
  }
  catch (const std::exception& e)
  {
    check.fail(std::string("stopped: ") + e.what());
  }
  // Failures and notes leave the child only here. One that dies earlier loses them, and just the
  // steps already sent remain.
  writeAll(fd, check.serialize());
  ::close(fd);
  // A normal exit, so that a leak checker in the build looks at what the test left behind.
  std::exit(0);
}

// A test or part run in a child process: its result, and whether the process died.
struct Isolated
{
  Check check;
  bool died = false;
};

// Runs the test in a child process and collects its result, or the way the process died.
Isolated runIsolated(const std::function<void(Check&)>& test)
{
  Isolated out;
  int fds[2];
  if (::pipe(fds) != 0)
  {
    out.check.fail(std::string("cannot start the test: ") + std::strerror(errno));
    return out;
  }
  const pid_t pid = ::fork();
  if (pid == 0)
  {
    ::close(fds[0]);
    runChild(fds[1], test);
  }
  ::close(fds[1]);
  // The parent's write end is closed by now; left open, it would keep readAll() from ever seeing
  // end of file.
  if (pid < 0)
  {
    ::close(fds[0]);
    out.check.fail(std::string("cannot start the test: ") + std::strerror(errno));
    return out;
  }
  std::string lines;
  const bool finished =
      readAll(fds[0], lines,
              std::chrono::steady_clock::now() + std::chrono::seconds(Report::kTimeLimitSeconds));
  ::close(fds[0]);
  // Must come before waitpid(), which would otherwise block on a hung child.
  if (!finished) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);

  // Replaces the whole Check, so the failures about how the process ended are added after it.
  out.check = Check::parse(lines);
  const std::string where = out.check.lastStep().empty() ? "" : " in: " + out.check.lastStep();
  out.died = !finished || WIFSIGNALED(status) || WEXITSTATUS(status) != 0;
  // Tested first, because a child killed for its time also shows up as ended by a signal and would
  // be reported as a crash.
  if (!finished)
    out.check.fail("the test did not finish within " + std::to_string(Report::kTimeLimitSeconds) +
                   " s and was stopped" + where);
  else if (WIFSIGNALED(status))
    out.check.fail(std::string("the unit crashed the test (") + strsignal(WTERMSIG(status)) + ")" +
                   where);
  else if (WEXITSTATUS(status) != 0)
    out.check.fail("the test's process ended with status " + std::to_string(WEXITSTATUS(status)) +
                   " (a sanitizer report above says why)" + where);
  return out;
}

} // namespace

bool Check::expect(bool ok, const std::string& failure)
{
  if (ok) return true;
  // Of 15 failures, 12 are kept and 15 counted, and Report::run() then prints "... and 3 more".
  if (mFailureCount < kListedFailures) mFailures.push_back(failure);
  ++mFailureCount;
  return false;
}

void Check::step(const std::string& what)
{
  // Sent straight to the pipe, since a step held in memory would be lost in the very crash it
  // should place.
  if (mStepOut >= 0) writeAll(mStepOut, "S " + oneLine(what) + "\n");
}

// "S step" as they happen, then "F failure", "N note", and last "C number of failures".
std::string Check::serialize() const
{
  std::string out;
  for (const auto& f : mFailures)
    out += "F " + oneLine(f) + "\n";
  for (const auto& n : mNotes)
    out += "N " + oneLine(n) + "\n";
  out += "C " + std::to_string(mFailureCount) + "\n";
  return out;
}

Check Check::parse(const std::string& lines)
{
  Check check;
  std::size_t pos = 0;
  while (pos < lines.size())
  {
    // Without a final newline find() gives npos, and min() turns that into the end of the text, so
    // a line cut off by a crash is still read.
    const std::size_t end = std::min(lines.find('\n', pos), lines.size());
    const std::string line = lines.substr(pos, end - pos);
    pos = end + 1;
    // Each step overwrites the one before, which leaves the last one begun.
    if (line.rfind("S ", 0) == 0) check.mLastStep = line.substr(2);
    if (line.rfind("F ", 0) == 0) check.mFailures.push_back(line.substr(2));
    if (line.rfind("N ", 0) == 0) check.mNotes.push_back(line.substr(2));
    // The count comes from this line and not from the "F" lines, which stop at kListedFailures.
    if (line.rfind("C ", 0) == 0) check.mFailureCount = std::strtoul(line.c_str() + 2, nullptr, 10);
  }
  return check;
}

void Check::absorb(const Check& part)
{
  // The list stays capped while the count adds up in full: 10 failures here and 5 in the part give
  // 12 listed and 15 counted.
  for (const auto& f : part.mFailures)
    if (mFailures.size() < kListedFailures) mFailures.push_back(f);
  mFailureCount += part.mFailureCount;
  mNotes.insert(mNotes.end(), part.mNotes.begin(), part.mNotes.end());
}

void runParts(Check& check, const std::vector<std::function<void(Check&)>>& parts)
{
  const Isolated together = runIsolated(
      [&](Check& all)
      {
        for (const auto& part : parts)
          part(all);
      });
  // Failures alone do not cause a second run. After a death the shared result is dropped whole, so
  // nothing is counted twice, and each part then starts from the caller's state, not from what
  // earlier parts left.
  if (!together.died)
  {
    check.absorb(together.check);
    return;
  }
  for (const auto& part : parts)
    check.absorb(runIsolated(part).check);
}

std::string answerText(OSStatus status)
{
  return status == noErr ? "0" : statusText(status);
}

void Report::run(const std::string& name, const std::function<void(Check&)>& test)
{
  // The name goes out before the test runs, so a hang or a crash report follows it.
  const std::string dots(name.size() < kNameWidth ? kNameWidth - name.size() : 1, '.');
  std::fprintf(mOut, "  %s %s ", name.c_str(), dots.c_str());
  // Flushed before the fork, as the child would inherit buffered text and print it again when
  // std::exit() flushes its streams.
  std::fflush(mOut);
  std::fflush(stderr);

  const auto start = std::chrono::steady_clock::now();
  const Check check = runIsolated(test).check;
  // Includes starting the child and waiting for it to end, not just the test's own work.
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  std::fprintf(mOut, "%s  (%.0f ms)\n", check.failed() ? "FAIL" : "pass", ms);
  for (const auto& f : check.failures())
    std::fprintf(mOut, "          - %s\n", f.c_str());
  if (check.failureCount() > check.failures().size())
    std::fprintf(mOut, "          - ... and %zu more\n",
                 check.failureCount() - check.failures().size());
  for (const auto& n : check.notes())
    std::fprintf(mOut, "          %s\n", n.c_str());
  std::fflush(mOut);

  if (check.failed())
  {
    ++mFailed;
    mFailedNames.push_back(name);
  }
  else
    ++mPassed;
}

bool Report::summary(double seconds) const
{
  std::fprintf(mOut, "\n%zu %s, %zu passed, %zu failed, in %.2f s\n", ran(),
               ran() == 1 ? "test" : "tests", mPassed, mFailed, seconds);
  for (const auto& name : mFailedNames)
    std::fprintf(mOut, "  failed: %s\n", name.c_str());
  std::fflush(mOut);
  return mFailed == 0;
}

} // namespace tovrix::host::validate

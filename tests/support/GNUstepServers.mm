// Starts GNUstep's notification and pasteboard servers (gdnc, gpbs) before the suites, when they
// are not running yet, and waits until both answer; CTest runs it first (the fixture
// gnustep_servers). Every AppKit process of the suites talks to both. Left to GNUstep, the first
// processes to need a server each launch one at the same time, and some of them then fail or
// wait for an answer that never comes; and a pasteboard server launched by a test works through
// that test's private X server and ends with it. These servers run without a display, each in a
// session of its own, and outlive this program as GNUstep's own would.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int kAttempts = 3;
constexpr unsigned kSecondsPerAttempt = 20;
// The names the servers register under.
NSString* const kServerNames[] = {@"GDNCServer", @"GNUstepGSPasteboardServer"};

// Starts server in the foreground of a process of its own, detached from this one. A server
// that finds its name taken ends at once, so starting one where one runs changes nothing.
void Start(const char* server)
{
  const pid_t child = ::fork();
  if (child == 0)
  {
    ::setsid();
    if (::fork() == 0)
    {
      const int null = ::open("/dev/null", O_RDWR);
      for (int fd = 0; fd <= 2; ++fd)
        ::dup2(null, fd);
      ::execlp(server, server, "--no-fork", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::_exit(0);
  }
  if (child > 0) ::waitpid(child, nullptr, 0);
}

// Waits until both servers have registered, then reaches both: 0 when both answered.
int Contact()
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  int answer = 1;
  for (int tenth = 0; tenth < 50; ++tenth)
  {
    bool registered = true;
    for (NSString* name : kServerNames)
      registered = registered && [[NSMessagePortNameServer sharedInstance] portForName:name] != nil;
    if (registered) break;
    ::usleep(100000);
  }
  @try
  {
    [[NSDistributedNotificationCenter defaultCenter] postNotificationName:@"TovrixSuitesStart"
                                                                   object:nil];
    [[NSPasteboard generalPasteboard] types];
    answer = 0;
  }
  @catch (NSException* e)
  {
    std::fprintf(stderr, "gnustep_servers: %s\n", [[e reason] UTF8String]);
  }
  [pool release];
  return answer;
}
} // namespace

int main()
{
  ::unsetenv("DISPLAY");
  for (int attempt = 1; attempt <= kAttempts; ++attempt)
  {
    Start("gdnc");
    Start("gpbs");
    // In a child, with an alarm: a server that never answers costs one attempt, not the run.
    const pid_t child = ::fork();
    if (child == 0)
    {
      ::alarm(kSecondsPerAttempt);
      ::_exit(Contact());
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0)
      return 0;
    std::fprintf(stderr, "gnustep_servers: gdnc and gpbs did not both answer (attempt %d of %d)\n",
                 attempt, kAttempts);
  }
  std::fprintf(stderr, "gnustep_servers: GNUstep's gdnc and gpbs could not be reached\n");
  return 1;
}

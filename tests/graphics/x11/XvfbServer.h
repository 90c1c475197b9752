#pragma once
// A virtual X server of the test's own: Xvfb on a free display number (it picks one and tells
// it through -displayfd), local connections only, 24-bit colour, with the given extra
// arguments. DISPLAY points at it while it runs; the destructor stops it.

#include <string>
#include <sys/types.h>
#include <vector>

class XvfbServer
{
public:
  // Waits at most timeoutSeconds for the server to come up; Running() tells whether it did.
  explicit XvfbServer(const std::vector<std::string>& arguments = {}, int timeoutSeconds = 20);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Running() const { return !mDisplay.empty(); }
  // ":N", or "" with the reason in Error().
  const std::string& Display() const { return mDisplay; }
  const std::string& Error() const { return mError; }

private:
  pid_t mPid = -1;
  std::string mDisplay;
  std::string mError;
};

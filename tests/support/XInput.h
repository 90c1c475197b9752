#pragma once
// Real input through the X server, as a person's mouse and keyboard give it: xdotool on the
// display the editor's windows are on (the process's DISPLAY).

#include <string>
#include <vector>

// Runs xdotool with the arguments and waits for it; false when it failed.
bool Xdotool(const std::vector<std::string>& args);

// xdotool started now and left running, for input that must arrive while the caller is inside
// a modal loop (a menu or a panel): put a "sleep" first. Waits for it when it goes.
class XdotoolLater
{
public:
  explicit XdotoolLater(const std::vector<std::string>& args);
  ~XdotoolLater();
  XdotoolLater(const XdotoolLater&) = delete;
  XdotoolLater& operator=(const XdotoolLater&) = delete;
  // Whether it ran and succeeded.
  bool Wait();

private:
  int mPid = -1;
  int mStatus = -1;
};

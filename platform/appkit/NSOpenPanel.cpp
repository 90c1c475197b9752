/*
 * Runs an open dialog by asking the installed responder for paths and checking them against the
 * panel's settings. One unacceptable path cancels the whole run.
 */
#include "AppKit/NSOpenPanel.h"

#include "Foundation/NSString.h"
#include "Foundation/NSURL.h"

#include <filesystem>

NS_IMPLEMENT_CLASS(NSOpenPanel, "NSOpenPanel")

NSOpenPanel* NSOpenPanel::openPanel()
{
  return NSAutoreleased(alloc());
}

NSModalResponse NSOpenPanel::runModal()
{
  std::vector<std::string> paths = askResponder();
  if (paths.empty() || (paths.size() > 1 && !mMultiple)) return NSModalResponseCancel;
  std::vector<std::string> chosen;
  for (const std::string& path : paths)
  {
    std::error_code error;
    std::filesystem::path picked = path;
    if (mResolvesAliases) picked = std::filesystem::canonical(picked, error);
    if (error || !std::filesystem::exists(picked, error)) return NSModalResponseCancel;
    bool directory = std::filesystem::is_directory(picked, error);
    // Directories are judged by mChooseDirectories alone; the extension filter applies to files.
    bool allowed = directory ? mChooseDirectories : mChooseFiles && hasAllowedExtension(picked);
    if (!allowed) return NSModalResponseCancel;
    chosen.push_back(picked.string());
  }
  // URLs are added after all paths have passed, so a cancelled run leaves mChosen empty, as
  // askResponder cleared it.
  for (const std::string& path : chosen)
    mChosen->addObject(NSURL::fileURLWithPath(NSString::stringWithUTF8String(path.c_str())));
  return NSModalResponseOK;
}

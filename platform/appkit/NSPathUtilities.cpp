/*
 * Finds the user's home directory and lists standard directories by kind and domain.
 */
#include "Foundation/NSPathUtilities.h"

#include "Foundation/NSString.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

NSString* NSHomeDirectory()
{
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. The password database is asked next, and "/" is used if it has
  // no entry for the user.
  if (home == nullptr || *home == '\0')
  {
    const passwd* entry = getpwuid(getuid());
    home = entry != nullptr ? entry->pw_dir : "/";
  }
  return NSString::stringWithUTF8String(home);
}

NSArray<NSString>* NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                       NSUInteger domainMask, bool expandTilde)
{
  struct Location
  {
    NSSearchPathDirectory directory;
    NSSearchPathDomainMask domain;
    const char* path;
  };
  // Results come out in table order. Asking for application support in the user and local domains
  // gives the "~" path first and then "/Library/Application Support". A directory that is not
  // listed gives an empty array, not null.
  static constexpr Location kLocations[] = {
      {NSDesktopDirectory, NSUserDomainMask, "~/Desktop"},
      {NSMusicDirectory, NSUserDomainMask, "~/Music"},
      {NSApplicationSupportDirectory, NSUserDomainMask, "~/Library/Application Support"},
      {NSApplicationSupportDirectory, NSLocalDomainMask, "/Library/Application Support"},
      {NSApplicationSupportDirectory, NSSystemDomainMask, "/System/Library/Application Support"},
  };
  auto* paths = NSMutableArray<NSString>::array();
  for (const Location& location : kLocations)
  {
    if (location.directory != directory || (domainMask & location.domain) == 0) continue;
    NSString* path = NSString::stringWithUTF8String(location.path);
    // Paths that do not start with "~" pass through the expansion unchanged, so no separate case
    // is needed for them.
    paths->addObject(expandTilde ? path->stringByExpandingTildeInPath() : path);
  }
  return paths;
}

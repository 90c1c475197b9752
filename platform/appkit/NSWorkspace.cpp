/*
 * Opens URLs by handing them to a replaceable process-wide callback, which SetURLOpener swaps
 * under a mutex, returning the previous one.
 */
#include "AppKit/NSWorkspace.h"

#include <mutex>

namespace
{

std::mutex s_openerMutex;

StandIn::URLOpener& Opener()
{
  static StandIn::URLOpener opener;
  return opener;
}

} // namespace

StandIn::URLOpener StandIn::SetURLOpener(URLOpener opener)
{
  std::lock_guard lock(s_openerMutex);
  std::swap(Opener(), opener);
  return opener;
}

NS_IMPLEMENT_CLASS(NSWorkspace, "NSWorkspace")

NSWorkspace* NSWorkspace::sharedWorkspace()
{
  static NSWorkspace* const workspace = []
  {
    NSWorkspace* shared = alloc();
    shared->makeImmortal();
    return shared;
  }();
  return workspace;
}

bool NSWorkspace::openURL(NSURL* url)
{
  if (url == nullptr) return false;
  StandIn::URLOpener opener;
  {
    // Only the copy is made under the lock; the opener runs after it is released, so it may itself
    // call SetURLOpener without deadlocking.
    std::lock_guard lock(s_openerMutex);
    opener = Opener();
  }
  return opener && opener(url);
}

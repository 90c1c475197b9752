/*
 * Runs a save dialog without a window: an installed responder supplies the paths a user would have
 * picked. askResponder and hasAllowedExtension are also used by the open panel. Each run replaces
 * the previous choice, which URL then reports.
 */
#include "AppKit/NSSavePanel.h"

#include "Foundation/NSPathUtilities.h"
#include "Foundation/NSString.h"
#include "Foundation/NSURL.h"

#include <mutex>

namespace
{

std::mutex s_responderMutex;

StandIn::PanelResponder& Responder()
{
  static StandIn::PanelResponder responder;
  return responder;
}

} // namespace

StandIn::PanelResponder StandIn::SetPanelResponder(PanelResponder responder)
{
  std::lock_guard lock(s_responderMutex);
  // The swap leaves the previous responder in the parameter, and returning it lets the caller
  // restore it.
  std::swap(Responder(), responder);
  return responder;
}

NS_IMPLEMENT_CLASS(NSSavePanel, "NSSavePanel")

NSSavePanel* NSSavePanel::savePanel()
{
  return NSAutoreleased(alloc());
}

void NSSavePanel::setDirectoryURL(NSURL* url)
{
  mDirectory = NSRef<NSURL>::retaining(url);
}

void NSSavePanel::setNameFieldStringValue(NSString* name)
{
  mName = NSRef<NSString>(name != nullptr ? name->copy() : nullptr);
}

void NSSavePanel::setAllowedFileTypes(NSArray<NSString>* types)
{
  mTypes = NSRef<NSArray<NSString>>::retaining(types);
}

std::vector<std::string> NSSavePanel::askResponder()
{
  // Cleared before asking, so a cancelled run does not leave the URL of an earlier one.
  mChosen->removeAllObjects();
  StandIn::PanelResponder responder;
  {
    std::lock_guard lock(s_responderMutex);
    // Copied under the lock and called outside it, so the responder may itself install another
    // one.
    responder = Responder();
  }
  std::vector<std::string> paths = responder ? responder(*this) : std::vector<std::string>();
  std::string directory = mDirectory ? mDirectory->path()->utf8() : NSHomeDirectory()->utf8();
  // Relative names are placed in the panel's directory, or in the home directory if none is set:
  // "a.txt" with "/tmp" becomes "/tmp/a.txt".
  for (std::string& path : paths)
    if (path.empty() || path.front() != '/')
      path = directory + (directory.ends_with('/') ? "" : "/") + path;
  return paths;
}

bool NSSavePanel::hasAllowedExtension(const std::string& path) const
{
  // No list, or an empty one, allows every file. Otherwise case is ignored, so "PNG" matches
  // "png".
  if (!mTypes || mTypes->count() == 0) return true;
  NSString* extension = NSString::stringWithUTF8String(path.c_str())->pathExtension();
  for (NSString* type : *mTypes)
    if (extension->caseInsensitiveCompare(type) == NSOrderedSame) return true;
  return false;
}

NSModalResponse NSSavePanel::runModal()
{
  std::vector<std::string> paths = askResponder();
  if (paths.empty()) return NSModalResponseCancel;
  std::string path = paths.front();
  // The first allowed type is appended, not substituted: "a.txt" with types {"png"} becomes
  // "a.txt.png". firstObject exists here because hasAllowedExtension fails only with a non-empty
  // list.
  if (!mAllowsOtherTypes && !hasAllowedExtension(path)) path += "." + mTypes->firstObject()->utf8();
  mChosen->addObject(NSURL::fileURLWithPath(NSString::stringWithUTF8String(path.c_str())));
  return NSModalResponseOK;
}

NSURL* NSSavePanel::URL() const
{
  return mChosen->firstObject();
}

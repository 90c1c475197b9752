#pragma once
// File panels. The stand-in shows them to a responder that a host or test installs
// (StandIn::SetPanelResponder); it sees the panel as set up and answers the paths the user
// chooses, none to cancel. By default every panel is cancelled. The panel then checks the answer
// as its user interface would have limited it.

#include "AppKit/NSApplication.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSRef.h"

#include <functional>
#include <string>
#include <vector>

class NSString;
class NSURL;

class NS_EXPORT NSSavePanel : public NSObject
{
  NS_DECLARE_CLASS(NSSavePanel, NSObject)

  static NSSavePanel* savePanel();

  NSURL* directoryURL() const { return mDirectory.get(); }
  void setDirectoryURL(NSURL* url);
  NSString* nameFieldStringValue() const { return mName.get(); }
  void setNameFieldStringValue(NSString* name);
  // File extensions without the dot; nil allows every type.
  NSArray<NSString>* allowedFileTypes() const { return mTypes.get(); }
  void setAllowedFileTypes(NSArray<NSString>* types);
  bool allowsOtherFileTypes() const { return mAllowsOtherTypes; }
  void setAllowsOtherFileTypes(bool allows) { mAllowsOtherTypes = allows; }

  // NSModalResponseOK when the user chose, NSModalResponseCancel otherwise. A relative answer
  // is taken from the panel's directory; a name whose extension is not allowed gets the first
  // allowed one added, unless other types are allowed.
  virtual NSModalResponse runModal();
  // The chosen file after OK, or nil.
  NSURL* URL() const;

protected:
  NSSavePanel() = default;

  // The answer's paths made absolute against the directory.
  std::vector<std::string> askResponder();
  bool hasAllowedExtension(const std::string& path) const;

  NSRef<NSURL> mDirectory;
  NSRef<NSString> mName;
  NSRef<NSArray<NSString>> mTypes;
  bool mAllowsOtherTypes = false;
  NSRef<NSMutableArray<NSURL>> mChosen{NSMutableArray<NSURL>::alloc()};
};

namespace StandIn
{

using PanelResponder = std::function<std::vector<std::string>(NSSavePanel&)>;
// Installs the responder and answers the one it replaces; an empty one restores the default.
NS_EXPORT PanelResponder SetPanelResponder(PanelResponder responder);

} // namespace StandIn

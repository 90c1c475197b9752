#include "Editor.h"

#include "HostError.h"

namespace tovrix::host
{

// This build has no AppKit to show an editor in: the editor command fails with one line, the
// demo goes on without its picture.
EditorPicture showEditor(AudioUnit, int, const std::vector<MouseAction>&, const std::string&)
{
  throw HostError(kNoCocoaEditor);
}

} // namespace tovrix::host

#include "EditorChecks.h"

#include "Editor.h"

namespace tovrix::host::validate
{
namespace
{

// This build cannot open any unit's Cocoa editor; the report says why the checks did nothing.
void sayNoCocoaEditor(Check& check)
{
  check.note(std::string("skipped: ") + kNoCocoaEditor);
}

} // namespace

void checkEditorOpenClose(Check& check, const Session&)
{
  sayNoCocoaEditor(check);
}

void checkEditorWhileRendering(Check& check, const Session&)
{
  sayNoCocoaEditor(check);
}

} // namespace tovrix::host::validate

#pragma once

#include "Report.h"
#include "Session.h"

namespace tovrix::host::validate
{

// The editor found through the CocoaUI property and its view factory, opened in a window,
// drawn and closed ten times (twice at backing scale 2): a picture each time, the heap back where
// it was.
void checkEditorOpenClose(Check& check, const Session& session);

// The editor opened, drawn and closed while another thread renders through fast dispatch: every
// render answered, the output clean.
void checkEditorWhileRendering(Check& check, const Session& session);

} // namespace tovrix::host::validate

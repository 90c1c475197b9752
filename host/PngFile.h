#pragma once

#include <ImagingKit/KitBitmap.h>

#include <string>

namespace tovrix::host
{

class AtomicFile;

// Writes a picture as PNG into an AtomicFile's path (the caller commits it); a failure names the
// system's reason, such as a full disk.
void writePng(const AtomicFile& out, const KitBitmap& picture);

} // namespace tovrix::host

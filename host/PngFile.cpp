/*
 * Encodes a picture into the file at the AtomicFile's path, while error messages name its target.
 */
#include "PngFile.h"

#include "AtomicFile.h"
#include "HostError.h"

#include <ImagingKit/KitPNG.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovrix::host
{

void writePng(const AtomicFile& out, const KitBitmap& picture)
{
  std::FILE* file = std::fopen(out.path().c_str(), "wb");
  if (!file) throw HostError("cannot write " + out.target() + ": " + std::strerror(errno));
  // Cleared so that a value left by an earlier call is not reported as the reason for an encoding
  // failure.
  errno = 0;
  const bool written = KitWritePNGStream(file, &picture);
  int failure = errno;
  // Buffered bytes may be written only now, so a full disk can first show here; the encoder's
  // errno was saved before this call could change it.
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) failure = errno;
  if (!written || !closed)
    throw HostError("cannot write " + out.target() + ": " +
                    (failure ? std::strerror(failure) : "the picture could not be encoded"));
}

} // namespace tovrix::host

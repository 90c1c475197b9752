/*
 * Formats straight to stderr, building no string that could throw.
 */
#include "core/HostBoundary.h"

#include <cstdio>

void ReportCaughtForHost(const char* entryPoint, const char* what) noexcept
{
  std::fprintf(stderr, "%s: %s; the call failed\n", entryPoint, what);
}

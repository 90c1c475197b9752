#include "EqualizerPath.h"

#include <cstdlib>
#include <cstring>

namespace
{
EqualizerPath choosePath()
{
  const char* forced = std::getenv("TOVRIX_ENGINE");
  if (forced && std::strcmp(forced, "sse2") == 0) return EqualizerPath::kSse2;
  return isAvailable(EqualizerPath::kAvx2) ? EqualizerPath::kAvx2 : EqualizerPath::kSse2;
}
} // namespace

const char* pathName(EqualizerPath path)
{
  return path == EqualizerPath::kAvx2 ? "avx2" : "sse2";
}

bool isAvailable(EqualizerPath path)
{
  // The compiler's check covers the operating system's saving of the wide registers too.
  return path == EqualizerPath::kSse2 || __builtin_cpu_supports("avx2");
}

EqualizerPath startupPath()
{
  static const EqualizerPath path = choosePath();
  return path;
}

/*
 * Decides which vector implementation of the filter runs. stereoFilter is the one place that knows
 * what the build and processor support: a null result means unavailable, and the other choices
 * rest on it. startupPath runs the selection once and keeps the answer.
 */
#include "EqualizerPath.h"

#include "PathTiming.h"
#include "StereoFilter.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
EqualizerPath choosePath()
{
  const char* named = std::getenv("TOVRIX_ENGINE");
  std::vector<EqualizerPath> available;
  for (EqualizerPath path : kEqualizerPaths)
  {
    // Availability comes before the name, so naming a path the processor lacks falls through to
    // timing, as an unknown name does.
    if (!isAvailable(path)) continue;
    if (named && std::strcmp(named, pathName(path)) == 0) return path;
    available.push_back(path);
  }
  return fastestPath(available);
}
} // namespace

const char* pathName(EqualizerPath path)
{
  switch (path)
  {
  case EqualizerPath::kSse2:
    return "sse2";
  case EqualizerPath::kAvx2:
    return "avx2";
  case EqualizerPath::kAvx512:
    return "avx512";
  case EqualizerPath::kNeon:
    return "neon";
  }
  return "unknown";
}

StereoFilterFunction stereoFilter(EqualizerPath path)
{
  switch (path)
  {
#if defined(__x86_64__)
  case EqualizerPath::kSse2:
    return filterStereoSse2;
  case EqualizerPath::kAvx2:
    // The compiler's check covers the operating system's saving of the wide registers too.
    return __builtin_cpu_supports("avx2") ? filterStereoAvx2 : nullptr;
  case EqualizerPath::kAvx512:
    // Both features are required because the AVX-512 lanes use instructions from each.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
               ? filterStereoAvx512
               : nullptr;
#elif defined(__aarch64__)
  case EqualizerPath::kNeon:
    return filterStereoNeon;
#endif
  default:
    return nullptr;
  }
}

bool isAvailable(EqualizerPath path)
{
  return stereoFilter(path) != nullptr;
}

EqualizerPath baselinePath()
{
  // Relies on the array's order: on Arm the three x86 paths give null and NEON is returned.
  for (EqualizerPath path : kEqualizerPaths)
    if (isAvailable(path)) return path;
  return kEqualizerPaths[0];
}

EqualizerPath startupPath()
{
  // A function-local static is initialized once even with concurrent callers, so later changes to
  // the environment variable have no effect.
  static const EqualizerPath path = choosePath();
  return path;
}

#pragma once

// The lanes type every processor of the platform has: the engine's baseline path and the
// scalar saturation term run on it.
#if defined(__x86_64__)
#include "Sse2Lanes.h"
using BaselineLanes = Sse2Lanes;
#elif defined(__aarch64__)
#include "NeonLanes.h"
using BaselineLanes = NeonLanes;
#else
#error "TOVRIX's engine is written for x86-64 (SSE2) and 64-bit Arm (NEON)"
#endif

#pragma once

// The instruction sets the engine's filtering is written for. Every path computes the same IEEE
// operations in the same order, so each gives the same bits; the wider ones only do more of them
// at once.
enum class EqualizerPath
{
  kSse2, // two double lanes: the x86-64 baseline, present everywhere
  kAvx2  // four double lanes
};

// "sse2" or "avx2".
const char* pathName(EqualizerPath path);

// Whether this processor, and the system's saving of its registers, supports the path.
bool isAvailable(EqualizerPath path);

// The path an engine takes unless it is given one: the widest available, or the baseline when
// the environment variable TOVRIX_ENGINE is "sse2" (for comparing the paths; any other value
// leaves the choice to the processor). Decided at the first call, before any audio runs: the
// plug-in's constructor makes that call.
EqualizerPath startupPath();

#pragma once

// The instruction sets the engine's filtering is written for. Every path computes the same IEEE
// operations in the same order, so each gives the same bits; the wider ones only do more of them
// at once. A processor has its baseline and perhaps wider ones: x86-64 SSE2, AVX2 and AVX-512,
// 64-bit Arm NEON.
enum class EqualizerPath
{
  kSse2,   // two double lanes: the x86-64 baseline, present everywhere
  kAvx2,   // four double lanes
  kAvx512, // eight double lanes (AVX512F and AVX512DQ)
  kNeon    // two double lanes: the 64-bit Arm baseline
};

// Every path; the baseline of each processor comes before its wider ones.
inline constexpr EqualizerPath kEqualizerPaths[] = {EqualizerPath::kSse2, EqualizerPath::kAvx2,
                                                    EqualizerPath::kAvx512, EqualizerPath::kNeon};

// "sse2", "avx2", "avx512" or "neon".
const char* pathName(EqualizerPath path);

// Whether this build runs on the path's processor and the processor, and the system's saving of
// its registers, supports it.
bool isAvailable(EqualizerPath path);

// The first available path of kEqualizerPaths: the processor's baseline.
EqualizerPath baselinePath();

// The path an engine takes unless it is given one: the one TOVRIX_ENGINE names when the
// processor has it (for comparing the paths), otherwise the fastest of those it has, timed
// (PathTiming.h). Decided at the first call, before any audio runs: the plug-in's constructor
// makes that call.
EqualizerPath startupPath();

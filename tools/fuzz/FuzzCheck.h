#pragma once

// A broken promise of the code under test: libFuzzer keeps the input that led here.

#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool holds, const char* promise)
{
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", promise);
  std::abort();
}

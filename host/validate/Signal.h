#pragma once

#include "Report.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace tovrix::host::validate
{

// Audio as the rendering tests hand it around: one buffer of samples per channel.
using Signal = std::vector<std::vector<float>>;

// Uniform white noise in [-amplitude, amplitude].
Signal noise(std::mt19937_64& random, std::size_t channels, std::size_t frames,
             float amplitude = 1.0F);

// The signal followed by `frames` of silence in every channel.
Signal withSilence(Signal signal, std::size_t frames);

// Fails unless every sample is finite and none is subnormal.
void expectClean(Check& check, const Signal& output, const std::string& what);

// Fails unless both hold the same samples bit for bit, naming the first that differs.
void expectIdentical(Check& check, const Signal& actual, const Signal& expected,
                     const std::string& what);

} // namespace tovrix::host::validate

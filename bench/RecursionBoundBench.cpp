// How close the engine comes to what its filter's recursion allows. Each section's state of one
// frame needs its state of the frame before: out = x a0 + z1, then z1 = x a1 + z2 - b1 out, so a
// frame cannot take less than one addition, one multiplication and one subtraction one after
// the other, whatever runs beside it. The twelve sections and the saturation term are
// independent of one another, so an engine that ran them all side by side would take that
// chain's time per frame. This times the chain (one section, frame after frame, on this
// processor) and the engine on every path the processor has, in cycles per stereo frame.
//
// Cycles come from the processor's own clock as it runs: a chain of dependent integer additions
// takes one cycle each on every x86-64 and 64-bit Arm processor, whatever its boost.
//
// Where the processor has AVX-512, it also times what bounds the engine from the other side: how
// many independent 512-bit multiplications and additions it issues per cycle, and how long the
// narrowing to single precision and back takes, which every stage's output waits for.
#include "Biquad.h"
#include "EqualizerEngine.h"
#include "ProcessorModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int kFrames = 512;
constexpr int kBlocksPerRound = 400;
constexpr int kRounds = 15;
constexpr double kRate = 48000.0;
constexpr double kTargetEngineOverBound = 1.5;

using Clock = std::chrono::steady_clock;

double nanoseconds(Clock::duration d)
{
  return std::chrono::duration<double, std::nano>(d).count();
}

// The time of one cycle in ns: 1000 dependent integer additions, unrolled, repeated.
double cycleNs()
{
  constexpr long kRepeats = 200000;
  long x = 0;
  const auto start = Clock::now();
  for (long r = 0; r < kRepeats; ++r)
  {
#if defined(__x86_64__)
    asm volatile(".rept 1000\n\taddq $1, %0\n\t.endr" : "+r"(x));
#elif defined(__aarch64__)
    asm volatile(".rept 1000\n\tadd %0, %0, #1\n\t.endr" : "+r"(x));
#else
#error "no cycle chain for this processor"
#endif
  }
  return nanoseconds(Clock::now() - start) / (1000.0 * kRepeats);
}

#if defined(__x86_64__)
constexpr long kRateRepeats = 200000;

// Independent chains, so only the issue rate limits them: multiplications in zmm0 to zmm7 (64
// instructions), additions in zmm8 to zmm14 (56), both by zmm15. Every register starts at 1.0, so
// no operand is ever subnormal. The repeats loop inside the assembly, so nothing else touches
// the registers.
#define TOVRIX_SET_ONE                                                                             \
  "vbroadcastsd %[one], %%zmm15\n\t.irp r,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14\n\tvmovapd %%zmm15, " \
  "%%zmm\\r\n\t.endr\n\tmov %[repeats], %%rcx\n1:\n\t"
#define TOVRIX_MULTIPLY                                                                            \
  ".rept 8\n\t.irp r,0,1,2,3,4,5,6,7\n\tvmulpd %%zmm15, %%zmm\\r, %%zmm\\r\n\t.endr\n\t.endr\n\t"
#define TOVRIX_ADD                                                                                 \
  ".rept 8\n\t.irp r,8,9,10,11,12,13,14\n\tvaddpd %%zmm15, %%zmm\\r, "                             \
  "%%zmm\\r\n\t.endr\n\t.endr\n\t"
// One chain: each round trip waits for the one before it (64 instructions).
#define TOVRIX_NARROW                                                                              \
  ".rept 32\n\tvcvtpd2ps %%zmm0, %%ymm0\n\tvcvtps2pd %%ymm0, %%zmm0\n\t.endr\n\t"
#define TOVRIX_LOOP "dec %%rcx\n\tjnz 1b"
#define TOVRIX_OPERANDS                                                                            \
  : [one] "m"(kOne), [repeats] "r"(kRateRepeats)                                                   \
  : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",       \
    "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "rcx", "cc"

constexpr double kOne = 1.0;

// Cycles per instruction of a run that took start to now for instructions per repeat.
double cyclesPerInstruction(double cycle, Clock::time_point start, int instructions)
{
  return nanoseconds(Clock::now() - start) / (double(instructions) * kRateRepeats * cycle);
}

void printWideRates(double cycle)
{
  auto start = Clock::now();
  asm volatile(TOVRIX_SET_ONE TOVRIX_MULTIPLY TOVRIX_LOOP : TOVRIX_OPERANDS);
  const double multiplications = cyclesPerInstruction(cycle, start, 64);
  start = Clock::now();
  asm volatile(TOVRIX_SET_ONE TOVRIX_ADD TOVRIX_LOOP : TOVRIX_OPERANDS);
  const double additions = cyclesPerInstruction(cycle, start, 56);
  start = Clock::now();
  asm volatile(TOVRIX_SET_ONE TOVRIX_MULTIPLY TOVRIX_ADD TOVRIX_LOOP : TOVRIX_OPERANDS);
  const double mixed = cyclesPerInstruction(cycle, start, 120);
  start = Clock::now();
  asm volatile(TOVRIX_SET_ONE TOVRIX_NARROW TOVRIX_LOOP : TOVRIX_OPERANDS);
  const double narrowing = cyclesPerInstruction(cycle, start, 64);
  std::printf("AVX-512 on this processor, per cycle: %.2f independent multiplications, %.2f "
              "additions, %.2f of both mixed; narrowing to single precision and back takes "
              "%.1f cycles\n",
              1.0 / multiplications, 1.0 / additions, 1.0 / mixed, 2.0 * narrowing);
}
#endif

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Signal
{
  Signal() : left(kFrames), right(kFrames), single(kFrames)
  {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    for (int n = 0; n < kFrames; ++n)
    {
      left[n] = noise(rng);
      right[n] = noise(rng);
      single[n] = static_cast<float>(left[n]);
    }
  }
  std::vector<double> left, right;
  std::vector<float> single;
};

// ns per frame of one section, frame after frame: nothing but its own recursion to wait for.
double boundRound(const Signal& signal, Biquad& section, std::vector<float>& out)
{
  const auto start = Clock::now();
  for (int b = 0; b < kBlocksPerRound; ++b)
  {
    for (int n = 0; n < kFrames; ++n)
      out[n] = section.process(signal.single[n]);
    asm volatile("" : : "r"(out.data()) : "memory");
  }
  return nanoseconds(Clock::now() - start) / (double(kBlocksPerRound) * kFrames);
}

// ns per stereo frame of the engine, 512-frame blocks with a steady setting.
double engineRound(const Signal& signal, const SharedEqualizerSettings& settings,
                   EqualizerEngine& engine, std::vector<double>& outL, std::vector<double>& outR)
{
  const double* inputs[2] = {signal.left.data(), signal.right.data()};
  double* outputs[2] = {outL.data(), outR.data()};
  const auto start = Clock::now();
  for (int b = 0; b < kBlocksPerRound; ++b)
  {
    engine.process(settings, kRate, 0.0, inputs, outputs, kFrames);
    asm volatile("" : : "r"(outL.data()), "r"(outR.data()) : "memory");
  }
  return nanoseconds(Clock::now() - start) / (double(kBlocksPerRound) * kFrames);
}
} // namespace

int main()
{
  const Signal signal;
  SharedEqualizerSettings settings;
  settings.mGainL = 6.0;
  settings.mFreqL = 220.0;
  settings.mGainM = -4.5;
  settings.mFreqM = 1600.0;
  settings.mGainH = 3.0;
  settings.mFreqH = 10000.0;
  settings.mLowCutFreq = 80.0;
  settings.mHighCutFreq = 15000.0;

  // The low band's bell of that setting; the recursion takes the same time for any coefficients.
  Biquad section;
  section.setBiquad(kPeak, 220.0 / kRate, 1.4, 6.0);
  std::vector<float> sectionOut(kFrames);

  std::vector<EqualizerPath> paths;
  for (EqualizerPath path : kEqualizerPaths)
    if (isAvailable(path)) paths.push_back(path);
  std::vector<EqualizerEngine> engines(paths.begin(), paths.end());
  std::vector<double> outL(kFrames), outR(kFrames);

  // The measurements take turns round by round, so the machine's load weighs on them alike.
  std::vector<double> cycle, bound;
  std::vector<std::vector<double>> engine(paths.size());
  for (int r = 0; r < kRounds + 1; ++r)
  {
    const double c = cycleNs();
    const double b = boundRound(signal, section, sectionOut);
    std::vector<double> e;
    for (EqualizerEngine& eq : engines)
      e.push_back(engineRound(signal, settings, eq, outL, outR));
    if (r == 0) continue; // warming up
    cycle.push_back(c);
    bound.push_back(b);
    for (std::size_t p = 0; p < paths.size(); ++p)
      engine[p].push_back(e[p]);
  }

  const double cycleTime = median(cycle);
  const double boundNs = median(bound);
  std::printf("processor: %s, clock while running %.2f GHz\n", processorModel().c_str(),
              1.0 / cycleTime);
  std::printf("engine path at start-up: %s; medians of %d rounds of %d blocks of %d frames\n\n",
              pathName(startupPath()), kRounds, kBlocksPerRound, kFrames);
  std::printf("%-36s %10s %14s %10s\n", "", "ns/frame", "cycles/frame", "/ bound");
  std::printf("%-36s %10.2f %14.2f %10s\n", "bound: one section's recursion", boundNs,
              boundNs / cycleTime, "1");
  double startupRatio = 0.0;
  for (std::size_t p = 0; p < paths.size(); ++p)
  {
    const double ns = median(engine[p]);
    const double ratio = ns / boundNs;
    if (paths[p] == startupPath()) startupRatio = ratio;
    char label[64];
    std::snprintf(label, sizeof label, "engine, %s path", pathName(paths[p]));
    std::printf("%-36s %10.2f %14.2f %10.2f\n", label, ns, ns / cycleTime, ratio);
  }
  std::printf("\nengine on the start-up path / bound: %.2f, target <= %.1f: %s\n", startupRatio,
              kTargetEngineOverBound, startupRatio <= kTargetEngineOverBound ? "met" : "not met");
#if defined(__x86_64__)
  if (isAvailable(EqualizerPath::kAvx512)) printWideRates(cycleTime);
#endif
  return 0;
}

// What each extra instance of TOVRIX.lv2 (the stereo plug-in of this build) costs in heap memory,
// at a host's block length of 512 and of 8192 frames. One instance is made first (what a plug-in
// allocates once per process is not an instance's), then kInstances more, each instantiated with
// the block length in its options, activated and run for one block of that length; the heap's
// growth (malloc'ed and mmap'ed bytes), less what this host keeps for each instance's ports,
// divided by their number.
#include "Lv2Effect.h"
#include "Lv2World.h"

#include <malloc.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kInstances = 20;
constexpr std::uint32_t kBlockLengths[] = {512, 8192};
constexpr double kTargetBytes = 64.0 * 1024.0;

constexpr const char* kUri = "urn:palisadesignals:tovrix:stereo";

std::size_t HeapInUse()
{
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

std::unique_ptr<Lv2Effect> OpenAndRun(Lv2World& world, const char* uri, std::uint32_t block)
{
  auto effect =
      std::make_unique<Lv2Effect>(world, uri, kSampleRate, block, std::span<const Lv2Control>());
  const std::vector<float> in(block, 0.0f);
  std::vector<float> outLeft(block), outRight(block);
  effect->Process(in.data(), in.data(), outLeft.data(), outRight.data(), block);
  return effect;
}

double BytesPerInstance(Lv2World& world, const char* uri, std::uint32_t block)
{
  std::vector<std::unique_ptr<Lv2Effect>> effects;
  effects.push_back(OpenAndRun(world, uri, block));
  effects.reserve(kInstances + 1);
  const std::size_t before = HeapInUse();
  std::size_t hostBytes = 0;
  for (int i = 0; i < kInstances; ++i)
  {
    effects.push_back(OpenAndRun(world, uri, block));
    hostBytes += sizeof(Lv2Effect) + effects.back()->HostBufferBytes();
  }
  const std::size_t after = HeapInUse();
  return (static_cast<double>(after - before) - static_cast<double>(hostBytes)) / kInstances;
}
} // namespace

int main()
{
  try
  {
    Lv2World world;
    world.LoadBundle(TOVRIX_LV2_BUNDLE_PATH);
    std::printf("%s, heap per extra instance (%d instances, each run one block):\n", kUri,
                kInstances);
    bool met = true;
    for (const std::uint32_t block : kBlockLengths)
    {
      const double bytes = BytesPerInstance(world, kUri, block);
      std::printf("  host block length %5u: %6.1f kB\n", block, bytes / 1024.0);
      met = met && bytes <= kTargetBytes;
    }
    std::printf("target: at most %.0f kB per instance at every block length: %s\n",
                kTargetBytes / 1024.0, met ? "met" : "NOT met");
    return met ? 0 : 1;
  }
  catch (const std::exception& error)
  {
    std::fprintf(stderr, "lv2_instance_memory: %s\n", error.what());
    return 2;
  }
}

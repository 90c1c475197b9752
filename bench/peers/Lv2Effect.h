// One LV2 plug-in instance driven as a host drives it: the features it needs (URID map, options
// with the block-length bounds, nominal block length and sample rate, bounded block length),
// atom ports fed empty sequences, control inputs at their defaults or the values given, control
// outputs written to scratch.
#pragma once

#include "Lv2World.h"
#include "StereoEffect.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Lv2Control
{
  std::string symbol;
  float value;
};

class Lv2Effect final : public StereoEffect
{
public:
  // Instantiates the plug-in with this URI and activates it; throws std::runtime_error when it
  // is not installed, needs a feature this host lacks, has ports other than two audio inputs,
  // two audio outputs, control and atom ports, or a control is unknown or out of its range.
  Lv2Effect(Lv2World& world, const char* uri, double sampleRate, std::uint32_t maxBlockFrames,
            std::span<const Lv2Control> controls);
  ~Lv2Effect() override;
  Lv2Effect(const Lv2Effect&) = delete;
  Lv2Effect& operator=(const Lv2Effect&) = delete;

  void Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
               std::uint32_t frames) override;

  // What this host keeps on the heap for the instance's ports (control values, atom buffers,
  // port lists), beside the plug-in's own memory.
  std::size_t HostBufferBytes() const;

private:
  struct InstanceFree
  {
    void operator()(LilvInstance* instance) const { lilv_instance_free(instance); }
  };
  // An atom port's buffer, 8-byte aligned as atoms must be.
  struct AtomPort
  {
    std::uint32_t index;
    bool output;
    std::vector<std::uint64_t> buffer;
  };

  void MakeFeatures(UridMap& urids, double sampleRate);
  void MakePorts(Lv2World& world, const LilvPlugin& plugin, std::span<const Lv2Control> controls);
  void ResetAtomPorts();

  std::int32_t mMinBlock = 1;
  std::int32_t mMaxBlock;
  float mSampleRate = 0.0f;
  std::array<LV2_Options_Option, 5> mOptions{};
  LV2_Feature mMapFeature{};
  LV2_Feature mOptionsFeature{};
  LV2_Feature mBoundedFeature{};
  std::array<const LV2_Feature*, 4> mFeatures{};

  LV2_URID mSequenceType = 0;
  LV2_URID mChunkType = 0;
  std::vector<float> mControlValues; // one per port index; control ports point into it
  std::vector<std::uint32_t> mControlPorts;
  std::vector<AtomPort> mAtomPorts;
  std::vector<std::uint32_t> mAudioInputs;
  std::vector<std::uint32_t> mAudioOutputs;

  std::unique_ptr<LilvInstance, InstanceFree> mInstance;
};

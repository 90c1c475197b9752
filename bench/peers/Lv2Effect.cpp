/*
 * Hosts one stereo LV2 plug-in through lilv. The constructor checks the required features, builds
 * the options and the port tables, then instantiates, connects the control and atom ports, and
 * activates. Process connects the audio buffers, resets the atom buffers and runs one block. The
 * plug-in is given pointers to this object's members, so those must not move or be reallocated
 * while the instance lives.
 */
#include "Lv2Effect.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace
{

constexpr std::size_t kAtomCapacityBytes = 8192;

// These must match what MakeFeatures puts into mFeatures, or the check would accept a plug-in that
// then finds a feature absent.
const char* const kProvidedFeatures[] = {LV2_URID__map, LV2_OPTIONS__options,
                                         LV2_BUF_SIZE__boundedBlockLength};

void RequireProvidedFeatures(const LilvPlugin& plugin, const char* uri)
{
  LilvNodes* required = lilv_plugin_get_required_features(&plugin);
  std::string missing;
  LILV_FOREACH(nodes, i, required)
  {
    const char* feature = lilv_node_as_uri(lilv_nodes_get(required, i));
    if (std::none_of(std::begin(kProvidedFeatures), std::end(kProvidedFeatures),
                     [feature](const char* provided)
                     { return std::strcmp(feature, provided) == 0; }))
      missing += std::string(" ") + feature;
  }
  // The missing names were copied into a string, so the list can be freed before the throw, which
  // would otherwise skip the free.
  lilv_nodes_free(required);
  if (!missing.empty())
    throw std::runtime_error(std::string(uri) + " needs features this host lacks:" + missing);
}

} // namespace

// If a step throws, the destructor does not run, so only an activated instance is ever
// deactivated.
Lv2Effect::Lv2Effect(Lv2World& world, const char* uri, double sampleRate,
                     std::uint32_t maxBlockFrames, std::span<const Lv2Control> controls)
    : mMaxBlock(static_cast<std::int32_t>(maxBlockFrames))
{
  const LilvPlugin& plugin = world.Plugin(uri);
  RequireProvidedFeatures(plugin, uri);
  MakeFeatures(world.Urids(), sampleRate);
  MakePorts(world, plugin, controls);

  mInstance.reset(lilv_plugin_instantiate(&plugin, sampleRate, mFeatures.data()));
  if (!mInstance)
    throw std::runtime_error(std::string("LV2 plug-in failed to instantiate: ") + uri);
  // Control ports are connected once and the plug-in works on mControlValues in place, so that
  // vector's size must be final by now.
  for (std::uint32_t port : mControlPorts)
    lilv_instance_connect_port(mInstance.get(), port, &mControlValues[port]);
  for (AtomPort& atom : mAtomPorts)
    lilv_instance_connect_port(mInstance.get(), atom.index, atom.buffer.data());
  lilv_instance_activate(mInstance.get());
}

Lv2Effect::~Lv2Effect()
{
  lilv_instance_deactivate(mInstance.get());
}

void Lv2Effect::MakeFeatures(UridMap& urids, double sampleRate)
{
  mSampleRate = static_cast<float>(sampleRate);
  const LV2_URID intType = urids.Map(LV2_ATOM__Int);
  const LV2_URID floatType = urids.Map(LV2_ATOM__Float);
  // The size 4 fits both types used here, Int and Float; the option stores the member's address,
  // not its value.
  const auto option = [&urids](const char* key, LV2_URID type, const void* value)
  { return LV2_Options_Option{LV2_OPTIONS_INSTANCE, 0, urids.Map(key), 4, type, value}; };
  mOptions = {option(LV2_BUF_SIZE__minBlockLength, intType, &mMinBlock),
              option(LV2_BUF_SIZE__maxBlockLength, intType, &mMaxBlock),
              option(LV2_BUF_SIZE__nominalBlockLength, intType, &mMaxBlock),
              option(LV2_PARAMETERS__sampleRate, floatType, &mSampleRate),
              LV2_Options_Option{LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
  mMapFeature = {LV2_URID__map, urids.Feature()};
  mOptionsFeature = {LV2_OPTIONS__options, mOptions.data()};
  mBoundedFeature = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
  // The closing nullptr ends the feature list, as the zeroed entry ends the options; LV2 passes no
  // count for either.
  mFeatures = {&mMapFeature, &mOptionsFeature, &mBoundedFeature, nullptr};
  mSequenceType = urids.Map(LV2_ATOM__Sequence);
  mChunkType = urids.Map(LV2_ATOM__Chunk);
}

void Lv2Effect::MakePorts(Lv2World& world, const LilvPlugin& plugin,
                          std::span<const Lv2Control> controls)
{
  const std::uint32_t count = lilv_plugin_get_num_ports(&plugin);
  std::vector<float> mins(count), maxs(count), defaults(count);
  lilv_plugin_get_port_ranges_float(&plugin, mins.data(), maxs.data(), defaults.data());
  // There is one slot per port of any kind, so a port index addresses its value directly.
  mControlValues.assign(count, 0.0f);

  for (std::uint32_t index = 0; index < count; ++index)
  {
    const LilvPort& port = *lilv_plugin_get_port_by_index(&plugin, index);
    const bool input = world.PortIs(plugin, port, Lv2PortClass::kInput);
    if (world.PortIs(plugin, port, Lv2PortClass::kAudio))
      (input ? mAudioInputs : mAudioOutputs).push_back(index);
    else if (world.PortIs(plugin, port, Lv2PortClass::kAtom))
      mAtomPorts.push_back(
          {index, !input, std::vector<std::uint64_t>(kAtomCapacityBytes / sizeof(std::uint64_t))});
    else if (world.PortIs(plugin, port, Lv2PortClass::kControl))
    {
      mControlPorts.push_back(index);
      // lilv reports an absent default or minimum as NaN. A port with no default and a minimum of
      // 20 starts at 20; with neither it starts at 0.
      mControlValues[index] = !std::isnan(defaults[index]) ? defaults[index]
                              : !std::isnan(mins[index])   ? mins[index]
                                                           : 0.0f;
    }
    else
      throw std::runtime_error("port " + std::to_string(index) + " is of a kind this host lacks");
  }
  if (mAudioInputs.size() != 2 || mAudioOutputs.size() != 2)
    throw std::runtime_error("not a stereo plug-in: " +
                             std::string(lilv_node_as_uri(lilv_plugin_get_uri(&plugin))));

  for (const Lv2Control& control : controls)
  {
    const LilvPort* port = world.PortBySymbol(plugin, control.symbol.c_str());
    if (!port || !world.PortIs(plugin, *port, Lv2PortClass::kControl) ||
        !world.PortIs(plugin, *port, Lv2PortClass::kInput))
      throw std::runtime_error("no control input named " + control.symbol);
    const std::uint32_t index = lilv_port_get_index(&plugin, port);
    // Comparisons with NaN are false, so a bound the plug-in does not state does not limit the
    // value.
    if (control.value < mins[index] || control.value > maxs[index])
      throw std::runtime_error("value out of range for " + control.symbol);
    mControlValues[index] = control.value;
  }
}

// Needed before each run because the plug-in may have overwritten the output headers during the
// last one.
void Lv2Effect::ResetAtomPorts()
{
  // Inputs carry an empty sequence; outputs offer their whole capacity, as a chunk.
  for (AtomPort& atom : mAtomPorts)
  {
    auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(atom.buffer.data());
    // An atom's size leaves out its own 8-byte header, so an output offers 8192 - 8 = 8184 bytes.
    if (atom.output)
      sequence->atom = {static_cast<std::uint32_t>(kAtomCapacityBytes - sizeof(LV2_Atom)),
                        mChunkType};
    else
    {
      // With no events the size covers just the 8-byte sequence body.
      sequence->atom = {sizeof(LV2_Atom_Sequence_Body), mSequenceType};
      sequence->body = {0, 0};
    }
  }
}

// frames must not exceed the maxBlockFrames given at construction, which the plug-in was told as
// its limit. The audio ports are connected on each call since the caller may pass different
// buffers.
void Lv2Effect::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                        std::uint32_t frames)
{
  // LV2 takes non-const port buffers; the plug-ins only read their inputs.
  lilv_instance_connect_port(mInstance.get(), mAudioInputs[0], const_cast<float*>(inLeft));
  lilv_instance_connect_port(mInstance.get(), mAudioInputs[1], const_cast<float*>(inRight));
  lilv_instance_connect_port(mInstance.get(), mAudioOutputs[0], outLeft);
  lilv_instance_connect_port(mInstance.get(), mAudioOutputs[1], outRight);
  ResetAtomPorts();
  lilv_instance_run(mInstance.get(), frames);
}

// Counts capacity, not size, because growth by push_back can reserve more than it fills. The
// object itself is left out; a caller adds sizeof(Lv2Effect).
std::size_t Lv2Effect::HostBufferBytes() const
{
  std::size_t bytes =
      mControlValues.capacity() * sizeof(float) +
      (mControlPorts.capacity() + mAudioInputs.capacity() + mAudioOutputs.capacity()) *
          sizeof(std::uint32_t) +
      mAtomPorts.capacity() * sizeof(AtomPort);
  for (const AtomPort& atom : mAtomPorts)
    bytes += atom.buffer.capacity() * sizeof(std::uint64_t);
  return bytes;
}

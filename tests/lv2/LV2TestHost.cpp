/*
 * Runs LV2 plug-ins inside the test process through lilv. LV2TestWorld loads the vocabularies and
 * one bundle and hands out URIDs; LV2TestInstance instantiates a plug-in from it, gives every port
 * a buffer and activates it. Process then moves planar audio through those buffers block by block,
 * while Control and Connect reach single ports by symbol. The world must outlive its instances,
 * because the plug-in data and the URID map live in it.
 */
#include "LV2TestHost.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <random>
#include <stdexcept>

LV2TestWorld::LV2TestWorld(const char* bundlePath) : mWorld(lilv_world_new())
{
  lilv_world_load_specifications(mWorld);
  lilv_world_load_plugin_classes(mWorld);
  std::string uri = std::string("file://") + bundlePath;
  if (uri.back() != '/') uri += '/';
  LilvNode* bundle = lilv_new_uri(mWorld, uri.c_str());
  lilv_world_load_bundle(mWorld, bundle);
  lilv_node_free(bundle);
  // Both features carry this object as their handle, so the world must keep its address for as
  // long as a plug-in may map a URI.
  mMap = LV2_URID_Map{this, [](LV2_URID_Map_Handle h, const char* uri)
                      { return static_cast<LV2TestWorld*>(h)->Map(uri); }};
  mUnmap = LV2_URID_Unmap{this, [](LV2_URID_Unmap_Handle h, LV2_URID urid)
                          { return static_cast<LV2TestWorld*>(h)->Unmap(urid); }};
}

LV2TestWorld::~LV2TestWorld()
{
  lilv_world_free(mWorld);
}

const LilvPlugin* LV2TestWorld::Plugin(const std::string& uri) const
{
  LilvNode* node = lilv_new_uri(mWorld, uri.c_str());
  const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(mWorld), node);
  lilv_node_free(node);
  return plugin;
}

// Ids count from 1, since 0 is no valid URID: the first URI gets 1, the second 2, and mapping the
// first again gives 1.
LV2_URID LV2TestWorld::Map(const char* uri)
{
  const auto found = mIDs.find(uri);
  if (found != mIDs.end()) return found->second;
  // A deque leaves its strings in place when it grows, so pointers handed out by Unmap stay valid;
  // in a vector they could move.
  mURIs.emplace_back(uri);
  const auto id = static_cast<LV2_URID>(mURIs.size());
  mIDs.emplace(uri, id);
  return id;
}

const char* LV2TestWorld::Unmap(LV2_URID urid) const
{
  return urid >= 1 && urid <= mURIs.size() ? mURIs[urid - 1].c_str() : nullptr;
}

LV2TestInstance::LV2TestInstance(LV2TestWorld& world, const LilvPlugin* plugin, double sampleRate,
                                 int maxFrames, bool withMap, int maxBlockOption)
    : mPlugin(plugin)
{
  const int32_t maxBlock = maxBlockOption;
  // The second entry, all zeros, ends the list. The options and maxBlock are locals and end with
  // this constructor, whereas the map and unmap data belong to the world.
  const LV2_Options_Option options[] = {{LV2_OPTIONS_INSTANCE, 0,
                                         world.Map(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t),
                                         world.Map(LV2_ATOM__Int), &maxBlock},
                                        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
  const LV2_Feature mapFeature{LV2_URID__map, world.MapFeature()};
  const LV2_Feature unmapFeature{LV2_URID__unmap, world.UnmapFeature()};
  const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
  std::vector<const LV2_Feature*> features;
  // Option keys and types are URIDs, which mean nothing to a plug-in without the map.
  if (withMap)
  {
    features.push_back(&mapFeature);
    features.push_back(&unmapFeature);
    if (maxBlockOption > 0) features.push_back(&optionsFeature);
  }
  features.push_back(nullptr);
  mInstance = lilv_plugin_instantiate(plugin, sampleRate, features.data());
  // A refused instantiation leaves the object without ports. Callers must check Valid() before
  // running it.
  if (!mInstance) return;

  const uint32_t nPorts = lilv_plugin_get_num_ports(plugin);
  // One slot per port index, audio ports included, allocated once so that the addresses given to
  // the plug-in never move.
  mControlValues = std::make_unique<float[]>(nPorts);
  LilvNode* audio = world.NewURI(LILV_URI_AUDIO_PORT);
  LilvNode* input = world.NewURI(LILV_URI_INPUT_PORT);
  for (uint32_t i = 0; i < nPorts; ++i)
  {
    const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
    const bool isInput = lilv_port_is_a(plugin, port, input);
    if (lilv_port_is_a(plugin, port, audio))
    {
      // Channels follow port order: with inputs at ports 0 and 1 and outputs at 2 and 3, channel 1
      // is ports 1 and 3.
      auto& buffers = isInput ? mAudioIn : mAudioOut;
      buffers.emplace_back(static_cast<std::size_t>(maxFrames), 0.0f);
      (isInput ? mAudioInPorts : mAudioOutPorts).push_back(i);
      lilv_instance_connect_port(mInstance, i, buffers.back().data());
      continue;
    }
    // A port that is not audio is treated as a single float, starting at its default or at 0 if it
    // declares none.
    LilvNode* def = nullptr;
    lilv_port_get_range(plugin, port, &def, nullptr, nullptr);
    mControlValues[i] = def ? lilv_node_as_float(def) : 0.0f;
    lilv_node_free(def);
    const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
    mControls.emplace(symbol, Port{i, &mControlValues[i]});
    lilv_instance_connect_port(mInstance, i, &mControlValues[i]);
  }
  lilv_node_free(audio);
  lilv_node_free(input);
  // Audio buffers of vectors move when another is added: connect them once all exist.
  for (std::size_t c = 0; c < mAudioIn.size(); ++c)
    lilv_instance_connect_port(mInstance, mAudioInPorts[c], mAudioIn[c].data());
  for (std::size_t c = 0; c < mAudioOut.size(); ++c)
    lilv_instance_connect_port(mInstance, mAudioOutPorts[c], mAudioOut[c].data());
  lilv_instance_activate(mInstance);
}

LV2TestInstance::~LV2TestInstance()
{
  if (!mInstance) return;
  lilv_instance_deactivate(mInstance);
  lilv_instance_free(mInstance);
}

// Controls are found in the map; audio ports are not in it, so their symbols are compared one
// channel at a time.
LV2TestInstance::Port LV2TestInstance::FindPort(const char* symbol)
{
  const auto found = mControls.find(symbol);
  if (found != mControls.end()) return found->second;
  for (int c = 0; c < NChannels(); ++c)
  {
    for (bool isInput : {true, false})
    {
      const uint32_t index =
          (isInput ? mAudioInPorts : mAudioOutPorts)[static_cast<std::size_t>(c)];
      const LilvPort* port = lilv_plugin_get_port_by_index(mPlugin, index);
      if (std::string(lilv_node_as_string(lilv_port_get_symbol(mPlugin, port))) == symbol)
        return Port{index, (isInput ? mAudioIn : mAudioOut)[static_cast<std::size_t>(c)].data()};
    }
  }
  throw std::invalid_argument(std::string("no port ") + symbol);
}

float& LV2TestInstance::Control(const char* symbol)
{
  // The reference is the connected buffer itself: a write is seen by the next run. An unknown
  // symbol throws std::out_of_range.
  return *mControls.at(symbol).buffer;
}

void LV2TestInstance::Connect(const char* symbol, bool connected)
{
  const Port port = FindPort(symbol);
  lilv_instance_connect_port(mInstance, port.index, connected ? port.buffer : nullptr);
}

// Needs at least one input channel, no more channels than the instance has, and blocks no longer
// than its buffers.
void LV2TestInstance::Process(const std::vector<std::vector<float>>& in,
                              std::vector<std::vector<float>>& out, int block)
{
  const int frames = static_cast<int>(in.at(0).size());
  out.assign(in.size(), std::vector<float>(static_cast<std::size_t>(frames)));
  // 1000 frames in blocks of 512 give runs of 512 and 488; block 0 gives one run of 1000.
  const int step = block > 0 ? block : frames;
  for (int done = 0; done < frames; done += step)
  {
    const int n = std::min(step, frames - done);
    for (std::size_t c = 0; c < in.size(); ++c)
      std::copy_n(in[c].begin() + done, n, mAudioIn[c].begin());
    Run(n);
    for (std::size_t c = 0; c < in.size(); ++c)
      std::copy_n(mAudioOut[c].begin(), n, out[c].begin() + done);
  }
}

// One generator fills channel after channel, so the channels differ from each other while the same
// seed repeats the whole signal.
std::vector<std::vector<float>> Noise(int channels, int frames, unsigned seed)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
  std::vector<std::vector<float>> planes(static_cast<std::size_t>(channels),
                                         std::vector<float>(static_cast<std::size_t>(frames)));
  for (auto& plane : planes)
    for (float& s : plane)
      s = uniform(generator);
  return planes;
}

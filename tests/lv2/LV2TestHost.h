#pragma once

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A small in-process LV2 host on lilv: a world that knows the built TOVRIX.lv2, a URID map,
// and instances whose ports it connects to buffers of its own.
class LV2TestWorld
{
public:
  // Loads the LV2 vocabularies installed on the system and the bundle at bundlePath.
  explicit LV2TestWorld(const char* bundlePath);
  ~LV2TestWorld();
  LV2TestWorld(const LV2TestWorld&) = delete;
  LV2TestWorld& operator=(const LV2TestWorld&) = delete;

  LilvWorld* World() const { return mWorld; }
  // Null when the world has no such plug-in.
  const LilvPlugin* Plugin(const std::string& uri) const;
  LilvNode* NewURI(const char* uri) const { return lilv_new_uri(mWorld, uri); }

  LV2_URID Map(const char* uri);
  const char* Unmap(LV2_URID urid) const;
  LV2_URID_Map* MapFeature() { return &mMap; }
  LV2_URID_Unmap* UnmapFeature() { return &mUnmap; }

private:
  LilvWorld* mWorld;
  std::deque<std::string> mURIs;
  std::unordered_map<std::string, LV2_URID> mIDs;
  LV2_URID_Map mMap;
  LV2_URID_Unmap mUnmap;
};

// One instance with every port connected to the host's own buffers; audio buffers hold
// maxFrames frames. The instance is activated on construction and deactivated on destruction.
class LV2TestInstance
{
public:
  // withMap false instantiates without urid:map (and so without options).
  LV2TestInstance(LV2TestWorld& world, const LilvPlugin* plugin, double sampleRate,
                  int maxFrames = 8192, bool withMap = true, int maxBlockOption = 0);
  ~LV2TestInstance();
  LV2TestInstance(const LV2TestInstance&) = delete;
  LV2TestInstance& operator=(const LV2TestInstance&) = delete;

  bool Valid() const { return mInstance != nullptr; }
  LilvInstance* Instance() const { return mInstance; }
  int NChannels() const { return static_cast<int>(mAudioIn.size()); }

  // The control input or output of that symbol.
  float& Control(const char* symbol);
  // Connects (true) or disconnects (false) the port of that symbol.
  void Connect(const char* symbol, bool connected);

  // Runs in blocks of `block` frames (0: one run for all): in and out are planar, one vector
  // per channel of the same length.
  void Process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
               int block = 0);
  // One run of nFrames over the audio buffers as they are.
  void Run(int nFrames) { lilv_instance_run(mInstance, static_cast<uint32_t>(nFrames)); }
  std::vector<float>& AudioIn(int channel) { return mAudioIn[static_cast<std::size_t>(channel)]; }
  std::vector<float>& AudioOut(int channel) { return mAudioOut[static_cast<std::size_t>(channel)]; }

private:
  struct Port
  {
    uint32_t index;
    float* buffer;
  };
  Port FindPort(const char* symbol);

  const LilvPlugin* mPlugin;
  LilvInstance* mInstance = nullptr;
  std::vector<std::vector<float>> mAudioIn;
  std::vector<std::vector<float>> mAudioOut;
  std::vector<uint32_t> mAudioInPorts;
  std::vector<uint32_t> mAudioOutPorts;
  std::unordered_map<std::string, Port> mControls;
  std::unique_ptr<float[]> mControlValues;
};

// Test signal: deterministic noise of amplitude 0.5, planar.
std::vector<std::vector<float>> Noise(int channels, int frames, unsigned seed = 1);

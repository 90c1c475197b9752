/*
 * Drives the Audio Unit component through TovrixHost to produce reference data. RenderThroughAU
 * turns setting names into parameter IDs with the list from AUParameterNames, applies them, and
 * then renders the input block by block into buffers of the same shape. Each call opens a host of
 * its own, so no state carries over from one call to the next.
 */
#include "AUReference.h"

#include "tests/support/TovrixHost.h"

#include <algorithm>
#include <stdexcept>

std::vector<std::string> AUParameterNames()
{
  TovrixHost host(TOVRIX_BUNDLE_PATH, 2, 44100.0);
  UInt32 size = 0;
  // The first query yields only the byte size, from which the ID array is sized before the second
  // one fills it.
  AudioUnitGetPropertyInfo(host.unit(), kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                           &size, nullptr);
  std::vector<AudioUnitParameterID> ids(size / sizeof(AudioUnitParameterID));
  AudioUnitGetProperty(host.unit(), kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                       ids.data(), &size);
  std::vector<std::string> names;
  for (const AudioUnitParameterID id : ids)
  {
    AudioUnitParameterInfo info{};
    size = sizeof(info);
    AudioUnitGetProperty(host.unit(), kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, id,
                         &info, &size);
    names.emplace_back(info.name);
    // The host owns the name string it was handed.
    if ((info.flags & kAudioUnitParameterFlag_CFNameRelease) && info.cfNameString)
      CFRelease(info.cfNameString);
  }
  return names;
}

std::vector<std::vector<float>> RenderThroughAU(const std::vector<std::vector<float>>& in,
                                                double sampleRate,
                                                const std::vector<AUSetting>& settings,
                                                bool hostBypass)
{
  constexpr UInt32 kBlock = 512;
  const auto channels = static_cast<UInt32>(in.size());
  TovrixHost host(TOVRIX_BUNDLE_PATH, channels, sampleRate);
  const std::vector<std::string> names = AUParameterNames();
  for (const AUSetting& s : settings)
  {
    const auto found = std::find(names.begin(), names.end(), s.name);
    if (found == names.end()) throw std::invalid_argument("no parameter " + s.name);
    // The position in the name list serves as the ID, so the component must number its parameters
    // 0, 1, 2 and so on in list order: the second name gets ID 1.
    host.setParameter(static_cast<AudioUnitParameterID>(found - names.begin()), s.value, true);
  }
  if (hostBypass) host.setHostBypass(true);

  // The first channel sets the length; the others must be at least as long.
  const std::size_t frames = in.at(0).size();
  std::vector<std::vector<float>> out(in.size(), std::vector<float>(frames));
  for (std::size_t done = 0; done < frames; done += kBlock)
  {
    // The last block takes what is left: 1200 frames render as 512, 512 and 176.
    const auto n = static_cast<UInt32>(std::min<std::size_t>(kBlock, frames - done));
    std::vector<const float*> inputs;
    std::vector<float*> outputs;
    for (UInt32 c = 0; c < channels; ++c)
    {
      inputs.push_back(in[c].data() + done);
      outputs.push_back(out[c].data() + done);
    }
    if (host.render(inputs.data(), outputs.data(), n, true) != noErr)
      throw std::runtime_error("TOVRIX.component refused to render");
  }
  return out;
}

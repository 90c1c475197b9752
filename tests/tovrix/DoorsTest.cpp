// TOVRIX opened through the AudioComponent calls (its factory function) and through the
// Component Manager (its entry point): the two doors give the same answers, the same renders bit
// for bit and the same state, and every tovrix command says the same through each.

#include "AudioFile.h"
#include "DefaultBundle.h"
#include "Parameters.h"
#include "Preset.h"
#include "Renderer.h"
#include "RunTool.h"
#include "TestAudio.h"
#include "UnitInstance.h"
#include "au/cf/CFRef.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

using namespace tovrix;
using namespace tovrix::host;

namespace
{

// The order matters: the tests index their results by position here, so 0 is the factory door, 1
// the Component Manager, and 1 - d the other one.
constexpr Door kDoors[] = {Door::AudioComponent, Door::ComponentManager};

// Every get-info of IDs 0-64 and 1000 on four scopes and two elements, and every get that
// answers plain bytes (no CF object or pointer in the record), as text lines.
std::vector<std::string> propertyAnswers(AudioUnit unit)
{
  std::vector<std::string> lines;
  const auto line = [&](const char* what, AudioUnitPropertyID id, AudioUnitScope scope,
                        AudioUnitElement element, OSStatus status, UInt32 size, const void* data)
  {
    // The status and size go into the text even when a call fails, so the two doors must also
    // refuse the same requests with the same codes.
    std::string text = std::string(what) + " " + std::to_string(id) + "/" + std::to_string(scope) +
                       "/" + std::to_string(element) + ": " + std::to_string(status) + " size " +
                       std::to_string(size);
    // Bytes follow only a successful get. Info lines pass a null pointer and end at the size.
    for (UInt32 i = 0; data && status == noErr && i < size; ++i)
      text += " " + std::to_string(static_cast<const unsigned char*>(data)[i]);
    lines.push_back(text);
  };
  std::vector<AudioUnitPropertyID> ids;
  // With 1000 added below this makes 66 IDs, so four scopes and two elements give 528 info lines.
  for (AudioUnitPropertyID id = 0; id <= 64; ++id)
    ids.push_back(id);
  ids.push_back(1000);
  for (const AudioUnitPropertyID id : ids)
    for (AudioUnitScope scope = 0; scope < 4; ++scope)
      for (AudioUnitElement element = 0; element < 2; ++element)
      {
        // Both are reset for every query, so a call that fails without touching them reads as size
        // 0 and "ro" instead of repeating the previous answer.
        UInt32 size = 0;
        Boolean writable = false;
        const OSStatus status =
            AudioUnitGetPropertyInfo(unit, id, scope, element, &size, &writable);
        line(writable ? "info rw" : "info ro", id, scope, element, status, size, nullptr);
      }
  for (const AudioUnitPropertyID id :
       {kAudioUnitProperty_SampleRate, kAudioUnitProperty_ParameterList,
        kAudioUnitProperty_StreamFormat, kAudioUnitProperty_ElementCount,
        kAudioUnitProperty_Latency, kAudioUnitProperty_SupportedNumChannels,
        kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitProperty_TailTime,
        kAudioUnitProperty_BypassEffect, kAudioUnitProperty_LastRenderError})
    for (AudioUnitScope scope = 0; scope < 3; ++scope)
    {
      std::array<unsigned char, 256> data{};
      // The size goes in as the buffer's capacity and comes back as the length of the answer, so
      // it has to be set again before each get.
      UInt32 size = data.size();
      const OSStatus status = AudioUnitGetProperty(unit, id, scope, 0, data.data(), &size);
      line("get", id, scope, 0, status, size, data.data());
    }
  // Parameter info records carry string pointers, which can differ between instances even when the
  // text agrees, so parameters are compared by their decoded fields.
  const Parameters params(unit);
  for (const ParameterInfo& p : params.all())
    lines.push_back(p.name + " " + p.unitName + " " + std::to_string(p.unit) + " " +
                    std::to_string(p.minValue) + " " + std::to_string(p.maxValue) + " " +
                    std::to_string(p.defaultValue) + " " + std::to_string(p.flags) + " " +
                    params.display(p, p.maxValue));
  return lines;
}

// Applies the "Name=value" settings, then renders. With no settings the unit keeps the values it
// already has, which is how a restored state is heard. The settings stay on the instance
// afterwards.
std::vector<std::vector<float>> render(const UnitInstance& instance,
                                       const std::vector<std::string>& sets)
{
  Parameters params(instance.unit());
  for (const auto& s : sets)
    params.assign(s);
  // The input is made anew on each call, so comparing two renders bit for bit relies on noise()
  // repeating itself for equal arguments.
  const Audio in = noise(2, 20011);
  Renderer renderer(instance.unit(), in.sampleRate, 2);
  return renderer.process(in.channels, 333);
}

// Compares bytes, not float values: 0.0 and -0.0 count as different, while NaNs with the same bits
// count as equal.
bool sameBits(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t ch = 0; ch < a.size(); ++ch)
    if (a[ch].size() != b[ch].size() ||
        std::memcmp(a[ch].data(), b[ch].data(), a[ch].size() * sizeof(float)) != 0)
      return false;
  return true;
}

} // namespace

TEST(Doors, EachOpensTheUnitItsOwnWay)
{
  // Both instances stay open to the end of the test, so the storage pointers compared last belong
  // to two live objects and not to one reused address.
  const UnitInstance factory(defaultBundlePath(), Door::AudioComponent);
  const UnitInstance entry(defaultBundlePath(), Door::ComponentManager);
  EXPECT_TRUE(factory.throughFactory());
  EXPECT_FALSE(entry.throughFactory());
  // A unit made by the factory has no Component Manager entry to dispatch to.
  EXPECT_EQ(GetComponentVersion(factory.unit()), badComponentSelector);
  EXPECT_EQ(GetComponentVersion(entry.unit()), 0x10000);
  EXPECT_EQ(factory.version(), 0x10000U);
  EXPECT_EQ(factory.name(), entry.name());
  // The record is five 32-bit fields with no padding, so a byte comparison is exact.
  EXPECT_EQ(std::memcmp(&factory.description(), &entry.description(), sizeof(ComponentDescription)),
            0);
  // Both keep the adapter as the instance's storage, where fast dispatch and the view find it.
  EXPECT_NE(GetComponentInstanceStorage(factory.unit()), nullptr);
  EXPECT_NE(GetComponentInstanceStorage(factory.unit()), GetComponentInstanceStorage(entry.unit()));
}

TEST(Doors, SameAnswersRendersAndState)
{
  // Each value differs from the parameter's default (0 for the gains and FreqM, 1 for Hiq, 5 for
  // LCut), so a setting lost on restore is not hidden by a matching default.
  const std::vector<std::string> sets = {"GainL=7.5", "FreqM=4", "GainH=-6", "Hiq=0", "LCut=3"};
  std::vector<std::string> answers[2];
  std::vector<std::vector<float>> renders[2];
  CFRef<CFPropertyListRef> states[2];
  for (int d = 0; d < 2; ++d)
  {
    SCOPED_TRACE(doorText(kDoors[d]));
    const UnitInstance instance(defaultBundlePath(), kDoors[d]);
    // The answers are taken first, while the unit is untouched, because render() changes its
    // parameters.
    answers[d] = propertyAnswers(instance.unit());
    renders[d] = render(instance, sets);
    // Must follow render(), which applies the settings; taken earlier, the state would hold the
    // defaults. It is used again after this instance is gone.
    states[d] = copyClassInfo(instance.unit());
    ASSERT_TRUE(states[d]);
  }
  // Equal lengths are required before the loop indexes both lists. Comparing line by line then
  // names the property that differs.
  ASSERT_EQ(answers[0].size(), answers[1].size());
  for (std::size_t i = 0; i < answers[0].size(); ++i)
    EXPECT_EQ(answers[0][i], answers[1][i]);
  EXPECT_TRUE(sameBits(renders[0], renders[1]));
  EXPECT_TRUE(CFEqual(states[0].get(), states[1].get()));

  // A state saved through one door restores through the other to the same sound.
  for (int d = 0; d < 2; ++d)
  {
    SCOPED_TRACE(doorText(kDoors[d]));
    const UnitInstance restored(defaultBundlePath(), kDoors[d]);
    restorePreset(restored.unit(), states[1 - d].get(), "the other door's state");
    // No settings are passed, so only the restored state can bring back the sound rendered earlier
    // with them.
    EXPECT_TRUE(sameBits(render(restored, {}), renders[d]));
  }
}

TEST(Doors, EveryCommandSaysTheSameThroughEach)
{
  TempDir dir;
  const std::string in = dir.file("in.wav");
  writeAudio(in, noise(2, 4801), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const std::vector<std::vector<std::string>> commands = {
    {"info"},
    {"params", "--set", "GainM=3"},
    {"render", in, dir.file("out.wav"), "--set", "FreqL=2"},
    {"preset", "save", dir.file("p.aupreset"), "--set", "GainH=-2"},
    {"response", dir.file("r.png"), "--csv", dir.file("r.csv"), "--set", "GainL=4"},
#if TOVRIX_COCOA_VIEW
    {"editor", dir.file("e.png"), "--click", "40,300"},
#endif
  };
  for (const auto& command : commands)
  {
    SCOPED_TRACE(command[0]);
    std::string outputs[2];
    for (int d = 0; d < 2; ++d)
    {
      // Each pass starts from a fresh copy, so the door flag is added for one door only and the
      // file search below sees the plain command.
      std::vector<std::string> args = command;
      if (kDoors[d] == Door::ComponentManager) args.push_back("--component-manager");
      const ToolResult r = runTool(args);
      // Stops at a failure, since two runs failing alike would otherwise compare as equal.
      ASSERT_EQ(r.status, 0) << r.err;
      // Both doors write to the same paths, so printed paths agree, but each run's files must be
      // read before the next overwrites them. A file counts only if it is in the list below and
      // its path is one of the command's arguments.
      outputs[d] = r.out;
      // The files it wrote, too.
      for (const char* file : {"out.wav", "p.aupreset", "r.csv", "e.png"})
        if (std::find(command.begin(), command.end(), dir.file(file)) != command.end())
          outputs[d] += readText(dir.file(file));
    }
    // info names the door; everything else is the same.
    if (command[0] == "info")
      for (std::string& out : outputs)
        out.erase(out.find("  opened by"),
                  out.find('\n', out.find("  opened by")) - out.find("  opened by") + 1);
    EXPECT_EQ(outputs[0], outputs[1]);
  }
}

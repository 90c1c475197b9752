// One unit driven as a host drives it from three threads at once, for ten seconds: the audio
// thread renders 64-frame blocks through the fast-dispatch render function, an automation thread
// sets parameters through the fast-dispatch set function and as scheduled immediate events, and
// the main thread saves the class-info state and restores it, and now and then opens the editor,
// drags a knob, lets its timer run and closes it again. Under ThreadSanitizer any race is
// reported; in every build each block must render, and every sample must be finite.

#include "Editor.h"
#include "tests/support/TovrixHost.h"

#include <AudioToolbox/AudioToolbox.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr UInt32 kBlock = 64;
constexpr int kParams = 12;
constexpr auto kRunTime = std::chrono::seconds(10);
// The editor is opened every this many state round trips.
constexpr long kEditorEvery = 16;

// The parameters' ranges as the unit reports them.
struct Range
{
  float min;
  float max;
};

std::array<Range, kParams> Ranges(AudioUnit unit)
{
  std::array<Range, kParams> ranges{};
  for (int i = 0; i < kParams; ++i)
  {
    AudioUnitParameterInfo info{};
    UInt32 size = sizeof(info);
    EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global,
                                   i, &info, &size),
              noErr);
    if (info.cfNameString) CFRelease(info.cfNameString);
    ranges[i] = {info.minValue, info.maxValue};
  }
  return ranges;
}

CFPropertyListRef SaveState(AudioUnit unit)
{
  CFPropertyListRef state = nullptr;
  UInt32 size = sizeof(state);
  EXPECT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                                 &state, &size),
            noErr);
  return state;
}
} // namespace

TEST(ConcurrentHost, RenderAutomationAndStateAtOnce)
{
  TovrixHost host(TOVRIX_BUNDLE_PATH, 2, 48000.0);
  const std::array<Range, kParams> ranges = Ranges(host.unit());
  std::atomic<bool> stop{false};
  std::atomic<long> blocks{0}, badSamples{0}, failedRenders{0}, failedSets{0};

  std::thread audio(
      [&]
      {
        std::vector<float> in[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
        std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
        const float* inputs[2] = {in[0].data(), in[1].data()};
        float* outputs[2] = {out[0].data(), out[1].data()};
        std::minstd_rand noise(7);
        std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
        while (!stop.load())
        {
          for (auto& channel : in)
            for (float& s : channel)
              s = sample(noise);
          if (host.render(inputs, outputs, kBlock, true) != noErr) ++failedRenders;
          for (const auto& channel : out)
            for (float s : channel)
              if (!std::isfinite(s)) ++badSamples;
          ++blocks;
        }
      });

  std::thread automation(
      [&]
      {
        std::minstd_rand rng(11);
        while (!stop.load())
        {
          const int idx = static_cast<int>(rng() % kParams);
          const float value =
              std::uniform_real_distribution<float>(ranges[idx].min, ranges[idx].max)(rng);
          if (host.setParameter(idx, value, true) != noErr) ++failedSets;
          AudioUnitParameterEvent event{};
          event.scope = kAudioUnitScope_Global;
          event.parameter = static_cast<AudioUnitParameterID>(rng() % kParams);
          event.eventType = kParameterEvent_Immediate;
          event.eventValues.immediate.bufferOffset = static_cast<UInt32>(rng() % kBlock);
          event.eventValues.immediate.value = std::uniform_real_distribution<float>(
              ranges[event.parameter].min, ranges[event.parameter].max)(rng);
          if (AudioUnitScheduleParameters(host.unit(), &event, 1) != noErr) ++failedSets;
        }
      });

  // The main thread: save, restore what was saved, and now and then an older state.
  const CFPropertyListRef first = SaveState(host.unit());
  ASSERT_NE(first, nullptr);
  long restores = 0;
  long editors = 0;
  const std::filesystem::path editorPicture =
      std::filesystem::temp_directory_path() / "tovrix-tsan-editor.png";
  const auto end = std::chrono::steady_clock::now() + kRunTime;
  while (std::chrono::steady_clock::now() < end)
  {
    CFPropertyListRef state = SaveState(host.unit());
    ASSERT_NE(state, nullptr);
    const CFPropertyListRef restored = restores % 4 == 3 ? first : state;
    EXPECT_EQ(AudioUnitSetProperty(host.unit(), kAudioUnitProperty_ClassInfo,
                                   kAudioUnitScope_Global, 0, &restored, sizeof(restored)),
              noErr);
    CFRelease(state);
    // A build without the Cocoa view has no editor to open.
    if (TOVRIX_COCOA_VIEW && restores % kEditorEvery == 0)
    {
      // Drag the mid gain knob up and down while the audio and automation threads run.
      const int dy = restores % (2 * kEditorEvery) == 0 ? -40 : 40;
      const auto picture = tovrix::host::showEditor(host.unit(), 1, {{30, 260, 0, dy, true}},
                                                    editorPicture.string());
      EXPECT_EQ(picture.width, 140);
      ++editors;
    }
    ++restores;
  }
  stop = true;
  audio.join();
  automation.join();
  CFRelease(first);

  EXPECT_GT(blocks.load(), 0);
  EXPECT_GT(restores, 0);
  EXPECT_EQ(editors > 0, TOVRIX_COCOA_VIEW == 1);
  std::filesystem::remove(editorPicture);
  EXPECT_EQ(failedRenders.load(), 0);
  EXPECT_EQ(failedSets.load(), 0);
  EXPECT_EQ(badSamples.load(), 0);
}

// A fast-dispatched render on the audio thread while the host changes notifications,
// connections and formats on its main thread. Run under the sanitizers, it shows the render
// path reads nothing the main thread frees or rewrites under it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/au/AUTestHost.h"

namespace
{
// Atomic because render notifications run on the rendering thread.
std::atomic<int> gNotifications{0};

OSStatus CountNotification(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                           UInt32, AudioBufferList*)
{
  ++gNotifications;
  return noErr;
}

// Runs on the audio thread. The buffer count comes from the list, because the main thread keeps
// switching the input between one and two channels.
OSStatus ConstantInput(void*, AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32,
                       UInt32 frames, AudioBufferList* list)
{
  for (UInt32 j = 0; j < list->mNumberBuffers; ++j)
  {
    auto* data = static_cast<float*>(list->mBuffers[j].mData);
    for (UInt32 i = 0; i < frames; ++i)
    {
      data[i] = 0.5f;
    }
  }
  return noErr;
}

TEST(AUConcurrency, FastRenderWhileTheHostRewiresTheUnit)
{
  TestUnit source(TestBundle::Source);
  TestUnit unit;
  AudioUnitRenderProc render = nullptr;
  UInt32 size = sizeof(render);
  ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_FastDispatch, kAudioUnitScope_Global,
                                 kAudioUnitRenderSelect, &render, &size),
            noErr);
  void* storage = unit.Plug();
  unit.SetRenderCallback(ConstantInput, nullptr);

  std::atomic<bool> done{false};
  std::atomic<int> failures{0}, renders{0};
  std::thread audio(
      [&]
      {
        HostBuffers out(2, 256);
        // Goes on while either condition is unmet, so even a quick main thread leaves at least 200
        // renders.
        for (double time = 0; !done.load() || renders.load() < 200; time += 256)
        {
          const AudioTimeStamp stamp = SampleTimeStamp(time);
          AudioUnitRenderActionFlags flags = 0;
          if (render(storage, &flags, &stamp, 0, 256, out.List()) != noErr)
          {
            ++failures;
          }
          ++renders;
        }
      });

  // Waits for the first render, so that the rewiring starts against a running audio thread.
  while (renders.load() == 0)
  {
    std::this_thread::yield();
  }
  for (int round = 0; round < 2000; ++round)
  {
    AudioUnitAddRenderNotify(unit, CountNotification, nullptr);
    // Rounds 0 to 3 give input/output counts of 1/1, 2/1, 1/2 and 2/2, then the pattern repeats.
    unit.SetFormat(kAudioUnitScope_Input, 0, 1 + round % 2);
    unit.SetFormat(kAudioUnitScope_Output, 0, 1 + (round / 2) % 2);
    // The input changes in a cycle of three: a connection to the other unit, the constant
    // callback, then a null callback. A render must answer noErr in each state.
    if (round % 3 == 0)
    {
      AudioUnitConnection connection{source, 0, 0};
      AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0,
                           &connection, sizeof(connection));
    }
    else
    {
      unit.SetRenderCallback(round % 3 == 1 ? ConstantInput : nullptr, nullptr);
    }
    AudioUnitRemoveRenderNotify(unit, CountNotification, nullptr);
  }
  // The join comes before the checks and before the units are destroyed, because the audio thread
  // renders through the raw storage pointer.
  done = true;
  audio.join();
  EXPECT_EQ(failures, 0);
  EXPECT_GT(renders, 0);
}
} // namespace

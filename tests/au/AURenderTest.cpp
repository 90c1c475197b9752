// Buses, stream formats, connections and rendering.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/au/AUTestHost.h"

namespace
{
// Collects what a render notification receives, in call order, so a test can check both the number
// of notifications and their sequence.
struct NotifyLog
{
  std::vector<AudioUnitRenderActionFlags> flags;
  std::vector<void*> data;
};

// Each registration passes its own log as refCon, so one function can be registered several times
// and the entries still told apart by the log they fill.
OSStatus Notifier(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp*, UInt32,
                  UInt32, AudioBufferList*)
{
  static_cast<NotifyLog*>(refCon)->flags.push_back(*flags);
  return noErr;
}

// Records the data pointers the unit gives a render callback, then fills as CountingInput.
struct PointerLog
{
  int calls = 0;
  // Starts at a bus number no test here renders, so a callback that never ran cannot be mistaken
  // for one that ran on bus 0.
  UInt32 bus = 99;
  std::vector<float*> data;
};

OSStatus RecordingInput(void* refCon, AudioUnitRenderActionFlags* flags, const AudioTimeStamp* ts,
                        UInt32 bus, UInt32 frames, AudioBufferList* list)
{
  auto* log = static_cast<PointerLog*>(refCon);
  log->bus = bus;
  // Cleared on each call, so the log describes the latest pull only, while the call counter keeps
  // adding up over all of them.
  log->data.clear();
  for (UInt32 j = 0; j < list->mNumberBuffers; ++j)
  {
    log->data.push_back(static_cast<float*>(list->mBuffers[j].mData));
  }
  // CountingInput takes a pointer to an int counter as its refCon, so it gets the address of the
  // counter and not the log.
  return CountingInput(&log->calls, flags, ts, bus, frames, list);
}

TEST(AURender, RefusalsComeBeforeAnyNotification)
{
  TestUnit unit;
  NotifyLog log;
  ASSERT_EQ(AudioUnitAddRenderNotify(unit, Notifier, &log), noErr);
  struct Case
  {
    UInt32 flags, bus, frames, buffers;
    OSStatus result;
  };
  // Each refused row departs from a valid render in one respect: time stamp flags, bus, frame
  // count or buffer count. The rows with 1025 and 1024 frames sit on either side of the unit's
  // default block limit.
  const Case cases[] = {
      {kAudioTimeStampHostTimeValid, 0, 64, 2, kAudioUnitErr_InvalidPropertyValue},
      {kAudioTimeStampSampleTimeValid, 1, 64, 2, kAudioUnitErr_InvalidPropertyValue},
      {kAudioTimeStampSampleTimeValid, 0, 1025, 2, kAudioUnitErr_InvalidPropertyValue},
      // More buffers than the bus has channels have no place to go.
      {kAudioTimeStampSampleTimeValid, 0, 64, 3, kAudioUnitErr_InvalidPropertyValue},
      {kAudioTimeStampSampleTimeValid, 0, 1024, 2, noErr},
  };
  for (const Case& c : cases)
  {
    // One log serves all the cases, so entries from an earlier row would spoil the count.
    log.flags.clear();
    HostBuffers out(c.buffers, c.frames);
    AudioTimeStamp stamp = SampleTimeStamp(0.0);
    stamp.mFlags = c.flags;
    AudioUnitRenderActionFlags flags = 0;
    EXPECT_EQ(AudioUnitRender(unit, &flags, &stamp, c.bus, c.frames, out.List()), c.result);
    // An accepted render notifies twice, once before and once after. A refused one must not notify
    // at all, since a listener would otherwise see a start without an end.
    EXPECT_EQ(log.flags.size(), c.result == noErr ? 2u : 0u);
  }
}

TEST(AURender, ABusWiderThanTheStackListIsRefused)
{
  // "130-130": the connected input bus assumes its 130 channels, more than a pull can hold.
  TestUnit wide(TestBundle::Wide);
  int calls = 0;
  ASSERT_EQ(wide.SetRenderCallback(CountingInput, &calls), noErr);
  // Both sizes are refused: 130 buffers match the bus, and 2 are few enough for any list, so the
  // host's own buffer count is not what decides.
  for (UInt32 buffers : {130u, 2u})
  {
    HostBuffers out(buffers, 16);
    EXPECT_EQ(wide.Render(0, 16, out.List()), kAudioUnitErr_InvalidPropertyValue);
  }
  // The refusal comes before the input is pulled and before the plug-in runs, hence both counters
  // stay at zero.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(wide.Probe().processCalls, 0);
}

TEST(AURender, RenderNotificationsRunBeforeAndAfterAndAreRemovedByFunction)
{
  TestUnit unit;
  NotifyLog first, second;
  AudioUnitAddRenderNotify(unit, Notifier, &first);
  AudioUnitAddRenderNotify(unit, Notifier, &second); // duplicates of a function are kept
  HostBuffers out(2, 64);
  ASSERT_EQ(unit.Render(0, 64, out.List()), noErr);
  const std::vector<AudioUnitRenderActionFlags> prePost = {kAudioUnitRenderAction_PreRender,
                                                           kAudioUnitRenderAction_PostRender};
  EXPECT_EQ(first.flags, prePost);
  EXPECT_EQ(second.flags, prePost);

  // Removal compares the function only: the first entry goes.
  NotifyLog other;
  // The refCon passed here was never registered, yet the call succeeds and takes out the older
  // entry. The next render therefore leaves the first log at 2 flags and brings the second to 4.
  EXPECT_EQ(AudioUnitRemoveRenderNotify(unit, Notifier, &other), noErr);
  ASSERT_EQ(unit.Render(64, 64, out.List()), noErr);
  EXPECT_EQ(first.flags.size(), 2u);
  EXPECT_EQ(second.flags.size(), 4u);
  EXPECT_EQ(AudioUnitRemoveRenderNotify(unit, Notifier, nullptr), noErr);
  // Nothing is registered any more at this point, and removing still reports success.
  EXPECT_EQ(AudioUnitRemoveRenderNotify(unit, Notifier, nullptr), noErr);
  ASSERT_EQ(unit.Render(128, 64, out.List()), noErr);
  EXPECT_EQ(second.flags.size(), 4u);
}

// The parameter picks the route into the unit: true renders through RenderFast, false through
// Render. Both must give the same results.
class AURenderPath : public ::testing::TestWithParam<bool>
{
};

TEST_P(AURenderPath, RenderCallbackInputIsPulledOncePerSampleTime)
{
  const bool fast = GetParam();
  TestUnit unit;
  PointerLog input;
  ASSERT_EQ(unit.SetRenderCallback(RecordingInput, &input), noErr);
  ASSERT_EQ(unit.SetParam(0, 2.f), noErr);
  const UInt32 frames = 256;
  HostBuffers out(2, frames);
  // The repeated time 0 must reuse the input already pulled, while 256 needs a new pull.
  for (double time : {0.0, 0.0, 256.0})
  {
    ASSERT_EQ(fast ? unit.RenderFast(time, frames, out.List())
                   : unit.Render(time, frames, out.List()),
              noErr);
    for (UInt32 j = 0; j < 2; ++j)
    {
      for (UInt32 i = 0; i < frames; ++i)
      {
        // The input holds 100 + i in channel 0 and 200 + i in channel 1, and parameter 0 doubles
        // it: sample 3 of channel 1 is 2 * 203 = 406. These are small whole numbers, which a float
        // holds exactly, so an exact comparison works.
        ASSERT_EQ(out.Channel(j)[i], 2.f * ((j + 1) * 100 + i)) << j << ":" << i;
      }
    }
  }
  // Two distinct times give two pulls, but each of the three renders processes, because only the
  // input is reused and not the output.
  EXPECT_EQ(input.calls, 2);
  EXPECT_EQ(unit.Probe().processCalls, 3);
  EXPECT_EQ(input.bus, 0u);
  // The callback writes into the unit's input scratch, one block per channel.
  ASSERT_EQ(input.data.size(), 2u);
  ASSERT_NE(input.data[0], nullptr);
  // The blocks are spaced by the frame count of this render, not by the largest block the unit
  // accepts.
  EXPECT_EQ(input.data[1] - input.data[0], static_cast<std::ptrdiff_t>(frames));

  // A NaN sample time always pulls.
  ASSERT_EQ(unit.Render(std::nan(""), frames, out.List()), noErr);
  ASSERT_EQ(unit.Render(std::nan(""), frames, out.List()), noErr);
  // NaN compares unequal even to itself, so a repeated NaN can never match the time of the
  // previous pull: 2 earlier calls plus 2 make 4.
  EXPECT_EQ(input.calls, 4);
}

INSTANTIATE_TEST_SUITE_P(SelectorAndFastDispatch, AURenderPath, ::testing::Bool());

TEST(AURender, NullOutputBuffersPointIntoTheOutputScratch)
{
  TestUnit unit;
  int calls = 0;
  unit.SetRenderCallback(CountingInput, &calls);
  const UInt32 frames = 100;
  // The last argument leaves the data pointers null, which asks the unit to supply the memory and
  // write its own pointers into the list.
  HostBuffers out(2, frames, false);
  ASSERT_EQ(unit.Render(0, frames, out.List()), noErr);
  ASSERT_NE(out.Channel(0), nullptr);
  EXPECT_EQ(out.Channel(1) - out.Channel(0), static_cast<std::ptrdiff_t>(frames));
  EXPECT_EQ(out.Channel(0)[5], 105.f);
  // Channel 1 starts at 200, so its last sample is 200 + 99 = 299. Reading it also confirms that
  // the second block is filled to its end.
  EXPECT_EQ(out.Channel(1)[99], 299.f);
}

// The smaller of the format's channel count and the host's buffer count decides which outputs are
// connected. With no format set, the buffer count decides alone.
TEST(AURender, OutputChannelsFollowTheHostsBuffers)
{
  struct Case
  {
    UInt32 format; // 0: none set
    UInt32 buffers;
    // Bit mask with one bit per output channel: 0b01 is channel 0 only, 0b11 is both.
    unsigned connected;
  };
  const Case cases[] = {{0, 2, 0b11}, {0, 1, 0b01}, {2, 1, 0b01}, {1, 2, 0b01}, {1, 1, 0b01}};
  for (const Case& c : cases)
  {
    // A new unit for each case, so a format set by one row cannot carry over into the next.
    TestUnit unit;
    if (c.format)
    {
      ASSERT_EQ(unit.SetFormat(kAudioUnitScope_Output, 0, c.format), noErr);
    }
    HostBuffers out(c.buffers, 32);
    for (double time : {0.0, 32.0}) // the test repeats while the counts differ
    {
      ASSERT_EQ(unit.Render(time, 32, out.List()), noErr);
      EXPECT_EQ(unit.Probe().outputsConnected, c.connected)
          << c.format << " format, " << c.buffers << " buffers";
    }
  }
}

TEST(AURender, MonoFormatsAndLargerBlocksAfterTheFormats)
{
  TestUnit unit;
  ASSERT_EQ(unit.SetFormat(kAudioUnitScope_Input, 0, 1), noErr);
  ASSERT_EQ(unit.SetFormat(kAudioUnitScope_Output, 0, 1), noErr);
  int calls = 0;
  unit.SetRenderCallback(CountingInput, &calls);
  ASSERT_EQ(AudioUnitInitialize(unit), noErr);
  HostBuffers first(1, 512);
  ASSERT_EQ(unit.Render(0, 512, first.List()), noErr);
  // Growing the block size moves every scratch buffer the unconnected channels stand in with.
  ASSERT_EQ(unit.SetMaxFrames(4096), noErr);
  HostBuffers out(1, 4096);
  // Starts at 512, where the first block ended, so the input is pulled again at the new size.
  // Frame 4095 lies far beyond the old block, so reading it back checks the regrown buffers.
  ASSERT_EQ(unit.Render(512, 4096, out.List()), noErr);
  EXPECT_EQ(out.Channel(0)[4095], 100.f + 4095.f);
  // Only bit 0 is set on each side: the second channel has neither input nor host buffer and runs
  // on scratch memory.
  EXPECT_EQ(unit.Probe().inputsConnected, 0b01u);
  EXPECT_EQ(unit.Probe().outputsConnected, 0b01u);
  EXPECT_EQ(unit.Probe().lastFrames, 4096);
}

TEST(AURender, StreamFormatsBeforeAndAfterInitialize)
{
  TestUnit unit;
  AudioStreamBasicDescription desc{};
  UInt32 size = sizeof(desc);
  ASSERT_EQ(AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Input, 0,
                                 &desc, &size),
            noErr);
  EXPECT_EQ(desc.mChannelsPerFrame, 2u); // the plug-in's channels until the host sets a count
  EXPECT_EQ(desc.mFormatFlags, 0x29u);
  // Four bytes are one 32-bit sample, although the format has 2 channels: a frame is counted per
  // channel, because each channel has its own buffer.
  EXPECT_EQ(desc.mBytesPerFrame, 4u);
  EXPECT_EQ(desc.mBitsPerChannel, 32u);

  ASSERT_EQ(unit.SetFormat(kAudioUnitScope_Output, 0, 1), noErr);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Input, 0, 2, 96000.0), noErr); // one side only
  Float64 rate = 0;
  size = sizeof(rate);
  AudioUnitGetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0, &rate,
                       &size);
  // A rate given with the format of one bus becomes the rate of the whole unit.
  EXPECT_EQ(rate, 96000.0);
  // Brings the output back to 2 channels, to match the input before initialization. From then on a
  // differing count such as 1 is refused and 2 is still accepted.
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Output, 0, 2), noErr);
  ASSERT_EQ(AudioUnitInitialize(unit), noErr);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Input, 0, 1), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Input, 0, 2), noErr);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Input, 1, 2), kAudioUnitErr_InvalidProperty);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Global, 0, 2), noErr);
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Group, 0, 2), kAudioUnitErr_InvalidProperty);

  // A refused format leaves 0 channels on the bus.
  EXPECT_EQ(unit.SetFormat(kAudioUnitScope_Output, 0, 3), kAudioUnitErr_InvalidProperty);
  size = sizeof(desc);
  AudioUnitGetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &desc,
                       &size);
  EXPECT_EQ(desc.mChannelsPerFrame, 0u);
  // The channel count is put back to 2 as well, since the refusal above left 0, so that the format
  // ID is what gets refused.
  desc.mFormatID = 0x696D6134; // 'ima4'
  desc.mChannelsPerFrame = 2;
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0,
                                 &desc, sizeof(desc)),
            kAudioUnitErr_InvalidProperty);
}

// The parameter sets up the source unit, not the call: parameter 0 of the source is 0 for true and
// 1 for false, and the rendering unit must behave alike with both.
class AUUpstream : public ::testing::TestWithParam<bool>
{
};

TEST_P(AUUpstream, ConnectedUnitIsPulledOncePerSampleTime)
{
  const bool fast = GetParam();
  TestUnit source(TestBundle::Source);
  TestUnit unit;
  ASSERT_EQ(AudioUnitSetParameter(source, 0, kAudioUnitScope_Global, 0, fast ? 0.f : 1.f, 0),
            noErr);
  AudioUnitConnection connection{source, 0, 0};
  ASSERT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0,
                                 &connection, sizeof(connection)),
            noErr);
  Float64 rate = 0;
  UInt32 size = sizeof(rate);
  AudioUnitGetProperty(unit, kAudioUnitProperty_SampleRate, kAudioUnitScope_Global, 0, &rate,
                       &size);
  EXPECT_EQ(rate, 48000.0); // the source's format was applied to the input

  NotifyLog log;
  AudioUnitAddRenderNotify(unit, Notifier, &log);
  HostBuffers out(2, 128);
  for (double time : {0.0, 0.0, 128.0})
  {
    ASSERT_EQ(unit.Render(time, 128, out.List()), noErr);
  }
  // The source writes 1000 + i to channel 0 and 2000 + i to channel 1, and the unit passes it on
  // unchanged.
  EXPECT_EQ(out.Channel(0)[7], 1007.f);
  EXPECT_EQ(out.Channel(1)[127], 2127.f);
  AudioUnitParameterValue renders = 0;
  AudioUnitGetParameter(source, 2, kAudioUnitScope_Global, 0, &renders);
  // Parameter 2 of the source reports how often it rendered: three renders at two distinct times
  // make 2.
  EXPECT_EQ(renders, 2.f);
  EXPECT_EQ(unit.Probe().inputsConnected, 0b11u);

  // A failing source ends the render after the pre-render notifications.
  AudioUnitSetParameter(source, 1, kAudioUnitScope_Global, 0, -50.f, 0);
  log.flags.clear();
  const int processed = unit.Probe().processCalls;
  EXPECT_EQ(unit.Render(256, 128, out.List()), -50);
  // No post-render entry follows, so a listener cannot count on the two notifications coming in
  // pairs when the input fails.
  EXPECT_EQ(log.flags, std::vector<AudioUnitRenderActionFlags>{kAudioUnitRenderAction_PreRender});
  EXPECT_EQ(unit.Probe().processCalls, processed);
  // ... and the next render with the same time pulls again.
  AudioUnitSetParameter(source, 1, kAudioUnitScope_Global, 0, 0.f, 0);
  // The failed pull must not be remembered as the input for time 256, or this render would process
  // samples that never arrived.
  EXPECT_EQ(unit.Render(256, 128, out.List()), noErr);

  // Disconnecting leaves the inputs to their zeroed scratch buffers.
  connection.sourceAudioUnit = nullptr;
  // The global scope is accepted here as well as the input scope used to connect.
  ASSERT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Global, 0,
                                 &connection, sizeof(connection)),
            noErr);
  ASSERT_EQ(unit.Render(384, 128, out.List()), noErr);
  EXPECT_EQ(unit.Probe().inputsConnected, 0u);
  // Silence, not the samples left from the last pull, shows that the scratch was cleared.
  EXPECT_EQ(out.Channel(0)[7], 0.f);
}

INSTANTIATE_TEST_SUITE_P(FastAndNonFast, AUUpstream, ::testing::Bool());

TEST(AURender, ConnectionRefusals)
{
  TestUnit source(TestBundle::Source);
  TestUnit unit;
  // The last field is the destination input, and this unit has no input bus 1.
  AudioUnitConnection connection{source, 0, 1};
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0,
                                 &connection, sizeof(connection)),
            kAudioUnitErr_InvalidProperty);
  connection.destInputNumber = 0;
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Output, 0,
                                 &connection, sizeof(connection)),
            kAudioUnitErr_InvalidProperty);
  // A source whose format the unit refuses, or whose output cannot be read.
  AudioStreamBasicDescription three{};
  three.mChannelsPerFrame = 3;
  AudioUnitSetProperty(source, kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output, 0, &three,
                       sizeof(three));
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0,
                                 &connection, sizeof(connection)),
            kAudioUnitErr_InvalidProperty);
  connection.sourceOutputNumber = 4;
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0,
                                 &connection, sizeof(connection)),
            kAudioUnitErr_InvalidProperty);
  HostBuffers out(2, 16);
  ASSERT_EQ(unit.Render(0, 16, out.List()), noErr);
  // None of the refused connections may leave a half-made link behind, so the unit still renders
  // without input.
  EXPECT_EQ(unit.Probe().inputsConnected, 0u);

  int calls = 0;
  EXPECT_EQ(unit.SetRenderCallback(CountingInput, &calls, 1), kAudioUnitErr_InvalidProperty);
  AURenderCallbackStruct callback{CountingInput, &calls};
  // Unlike a connection, a render callback is refused in the global scope.
  EXPECT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Global,
                                 0, &callback, sizeof(callback)),
            kAudioUnitErr_InvalidProperty);
  ASSERT_EQ(unit.SetRenderCallback(CountingInput, &calls), noErr);
  ASSERT_EQ(unit.Render(16, 16, out.List()), noErr);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(unit.SetRenderCallback(nullptr, nullptr), noErr); // a null function disconnects
  ASSERT_EQ(unit.Render(32, 16, out.List()), noErr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(unit.Probe().inputsConnected, 0u);
}

// Feeds output 0 of the source into input 0 of the unit and returns the status, so that callers
// can check for success or for a refusal.
OSStatus Connect(AudioUnit unit, AudioUnit source)
{
  AudioUnitConnection connection{source, 0, 0};
  return AudioUnitSetProperty(unit, kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input, 0,
                              &connection, sizeof(connection));
}

TEST(AURender, AConnectionThatClosesACycleIsRefused)
{
  struct Case
  {
    const char* what;
    std::vector<std::pair<int, int>> made; // (unit, its source) accepted first
    std::pair<int, int> closing;           // refused
  };
  // In the last row unit 0 reads from 1 and 1 from 2. Letting 2 read from 0 would close the ring,
  // and a pull would never reach an end, so the check has to follow the whole chain and not just
  // the direct source.
  const Case cases[] = {
      {"a unit to itself", {}, {0, 0}},
      {"two units to each other", {{0, 1}}, {1, 0}},
      {"around three units", {{0, 1}, {1, 2}}, {2, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TestUnit units[3];
    for (const auto& [unit, source] : c.made)
    {
      ASSERT_EQ(Connect(units[unit], units[source]), noErr);
    }
    // A cycle has its own error code, different from the one for a wrong bus, scope or format.
    EXPECT_EQ(Connect(units[c.closing.first], units[c.closing.second]),
              kAudioUnitErr_InvalidPropertyValue);
    // The refused input is left unconnected; every unit renders.
    HostBuffers out(2, 64);
    for (const TestUnit& unit : units)
    {
      EXPECT_EQ(unit.Render(0, 64, out.List()), noErr);
    }
    EXPECT_EQ(units[c.closing.first].Probe().inputsConnected, 0u);
  }
}

// A render callback that renders the unit it feeds, a cycle no connection shows.
OSStatus RenderTheUnitItFeeds(void* refCon, AudioUnitRenderActionFlags* flags,
                              const AudioTimeStamp* timeStamp, UInt32, UInt32 frames,
                              AudioBufferList*)
{
  HostBuffers out(2, frames);
  // The refCon is the unit now being rendered. Returning the inner status makes the refusal travel
  // out through the pull to the host's own call.
  return AudioUnitRender(static_cast<AudioUnit>(refCon), flags, timeStamp, 0, frames, out.List());
}

TEST_P(AURenderPath, ARenderIsNotReenteredThroughItsOwnInput)
{
  const bool fast = GetParam();
  TestUnit unit;
  ASSERT_EQ(unit.SetRenderCallback(RenderTheUnitItFeeds, unit.Get()), noErr);
  HostBuffers out(2, 64);
  // The second time shows that a refused render leaves no input marked as valid and no changed
  // state that would alter the next answer.
  for (double time : {0.0, 64.0})
  {
    EXPECT_EQ(fast ? unit.RenderFast(time, 64, out.List()) : unit.Render(time, 64, out.List()),
              kAudioUnitErr_CannotDoInCurrentContext);
  }
  // Neither the outer nor the nested render got as far as processing.
  EXPECT_EQ(unit.Probe().processCalls, 0);
  // Without the cycle the same unit renders again.
  ASSERT_EQ(unit.SetRenderCallback(nullptr, nullptr), noErr);
  // Success here shows that the guard against nested renders was released after the failures.
  EXPECT_EQ(unit.Render(128, 64, out.List()), noErr);
  EXPECT_EQ(unit.Probe().processCalls, 1);
}

TEST(AURender, BypassPassesInputThroughWithoutProcessing)
{
  TestUnit unit;
  int calls = 0;
  unit.SetRenderCallback(CountingInput, &calls);
  // A gain of 2 makes processing visible: sample 3 of channel 1 would come out as 406 instead of
  // the 203 expected below.
  unit.SetParam(0, 2.f);
  const UInt32 on = 1;
  ASSERT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                                 &on, sizeof(on)),
            noErr);
  HostBuffers out(2, 64);
  ASSERT_EQ(unit.Render(0, 64, out.List()), noErr);
  EXPECT_EQ(out.Channel(1)[3], 203.f);
  EXPECT_EQ(unit.Probe().processCalls, 0);
}

TEST(AURender, InstrumentProcessesOnTheLastConnectedOutputBus)
{
  TestUnit synth(TestBundle::Synth);
  PointerLog main, aux;
  ASSERT_EQ(synth.SetRenderCallback(RecordingInput, &main, 0), noErr);
  ASSERT_EQ(synth.SetRenderCallback(RecordingInput, &aux, 1), noErr);
  HostBuffers bus0(2, 64), bus1(2, 64);
  // Reads the counter anew on every call, since the checks below follow it from render to render.
  auto processed = [&] { return synth.Probe().processCalls.load(); };

  ASSERT_EQ(synth.Render(0, 64, bus0.List(), 0), noErr);
  EXPECT_EQ(processed(), 1); // bus 1 not yet rendered: bus 0 is the last connected
  EXPECT_EQ(synth.Probe().outputsConnected, 0b0011u);
  ASSERT_EQ(synth.Render(0, 64, bus1.List(), 1), noErr);
  // Bus 1 becomes connected with this first render and is now the last bus, so the plug-in runs a
  // second time for time 0.
  EXPECT_EQ(processed(), 2);
  ASSERT_EQ(synth.Render(64, 64, bus0.List(), 0), noErr);
  // Bus 0 now only hands over its buffers; processing waits until bus 1 is rendered for the same
  // time.
  EXPECT_EQ(processed(), 2);
  ASSERT_EQ(synth.Render(64, 64, bus1.List(), 1), noErr);
  EXPECT_EQ(processed(), 3);
  // Bits 0 and 1 are the channels of bus 0, bits 2 and 3 those of bus 1, all served by one process
  // call.
  EXPECT_EQ(synth.Probe().outputsConnected, 0b1111u);
  // Each input is pulled once for time 0 and once for time 64, although the plug-in ran three
  // times.
  EXPECT_EQ(main.calls, 2);
  EXPECT_EQ(aux.calls, 2);
  EXPECT_EQ(aux.bus, 1u);
  // The side-chain channel's scratch follows the main input's.
  EXPECT_EQ(aux.data[0] - main.data[0], 64);
  // Input channels 0 and 1 reach outputs 0 and 1 (bus 0); bus 1 gets silence.
  EXPECT_EQ(bus0.Channel(0)[1], 101.f);
  // Also 101, not 201: this is the side chain's only channel, and its callback numbers channels
  // from the start of its own bus.
  EXPECT_EQ(bus0.Channel(1)[1], 101.f);
  EXPECT_EQ(bus1.Channel(0)[1], 0.f);
}
} // namespace

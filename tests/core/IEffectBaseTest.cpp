/*
 * Exercises the plug-in base class through a test subclass that records its hooks, and a fake
 * editor that records the values pushed to it. An attached editor belongs to the plug-in, so the
 * tests create it with new and do not delete it. Two tests use a second thread to see whether the
 * plug-in's lock is held or free. Where a test wants to see just what a later call sends, it
 * clears the recorded pushes after attaching.
 */
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

TEST(IEffectBase, ConstructionState)
{
  TestEffect plug(3, "1-1 2-2", 2);
  EXPECT_EQ(plug.NParams(), 3);
  // An index just past the end or below zero gives null, so callers can probe an index without
  // checking the count first.
  EXPECT_EQ(plug.GetParam(3), nullptr);
  EXPECT_EQ(plug.GetParam(-1), nullptr);
  EXPECT_EQ(plug.GetParam(0)->Type(), IParam::kParamNone);
  EXPECT_EQ(plug.NPresets(), 2);
  // Preset slots exist from construction under a placeholder name, but stay uninitialized until a
  // preset is made in them.
  EXPECT_STREQ(plug.GetPresetName(1), "empty");
  EXPECT_FALSE(plug.mPresets.Get(0)->mInitialized);
  EXPECT_STREQ(plug.GetEffectName(), "TestEffect");
  EXPECT_STREQ(plug.GetProductName(), "TestProduct");
  EXPECT_STREQ(plug.GetMfrName(), "TestMaker");
  EXPECT_EQ(plug.GetUniqueID(), 0x54737431);
  EXPECT_EQ(plug.GetHost(), kHostUninit);
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
  EXPECT_EQ(plug.GetBlockSize(), 0);
  EXPECT_FALSE(plug.IsBypassed());
  EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
  EXPECT_EQ(plug.GetEditor(), nullptr);
}

TEST(IEffectBase, NamesAreCutToTheirField)
{
  const std::string longName(200, 'n');
  const TestEffect plug(0, nullptr, 0, 0, longName.c_str());
  // One place of the field is kept for the terminator, so 200 characters come back as the field
  // length less one.
  EXPECT_EQ(plug.GetEffectName(), std::string(MAX_EFFECT_NAME_LEN - 1, 'n'));
}

TEST(IEffectBase, VersionsAndApi)
{
  struct Case
  {
    int version;
    int decimal;
    const char* text;
  };
  // Each part of a version has its own byte, and the decimal form gives each two digits: 0x020103
  // is 2, 1, 3, so 2 * 10000 + 1 * 100 + 3 = 20103.
  for (const Case& c : {Case{0x10000, 10000, "v1.0.0"}, Case{0x020103, 20103, "v2.1.3"}})
  {
    const TestEffect plug(0, nullptr, 0, c.version);
    EXPECT_EQ(plug.GetEffectVersion(false), c.version);
    EXPECT_EQ(plug.GetEffectVersion(true), c.decimal);
    char text[MAX_VERSION_STR_LEN];
    plug.GetEffectVersionStr(text);
    EXPECT_STREQ(text, c.text);
  }
  // The last two rows lie outside the known APIs and must give an empty string, not null.
  const std::pair<int, const char*> apis[] = {{0, "VST2"}, {1, "VST3"}, {2, "AU"},
                                              {3, "RTAS"}, {4, "AAX"},  {5, "Standalone"},
                                              {6, ""},     {-1, ""}};
  for (const auto& [api, text] : apis)
  {
    TestEffect plug(0, nullptr, 0, 0x10000, "TestEffect", static_cast<EAPI>(api));
    EXPECT_STREQ(plug.GetAPIString(), text) << api;
    EXPECT_STREQ(plug.GetArchString(), "x64");
  }
}

TEST(IEffectBase, HostAndTiming)
{
  TestEffect plug(0);
  // The host is recognized from its name. The version is packed like the plug-in's own: 0x0A is
  // ten, so the decimal form is 100203.
  plug.SetHost("Logic Pro X", 0x0A0203);
  EXPECT_EQ(plug.GetHost(), kHostLogic);
  EXPECT_EQ(plug.GetHostVersion(false), 0x0A0203);
  EXPECT_EQ(plug.GetHostVersion(true), 100203);
  char text[MAX_VERSION_STR_LEN];
  plug.GetHostVersionStr(text);
  EXPECT_STREQ(text, "v10.2.3");
  // A null name counts as an unknown host, which differs from the uninitialized state before the
  // first SetHost.
  plug.SetHost(nullptr, 0);
  EXPECT_EQ(plug.GetHost(), kHostUnknown);

  plug.SetSampleRate(44100.0);
  // 22050 samples are half a second at 44100, which is one beat at 120 beats per minute. A tempo
  // of zero gives 0 instead of a division by zero.
  EXPECT_EQ(plug.GetSamplesPerBeat(), 22050.0);
  plug.mTempo = 0.0;
  EXPECT_EQ(plug.GetSamplesPerBeat(), 0.0);
  plug.SetLatency(64);
  EXPECT_EQ(plug.GetLatency(), 64);
}

TEST(IEffectBase, SetParameterFromGUITellsTheHostBeforeThePlugIn)
{
  TestEffect plug(2);
  plug.GetParam(1)->InitInt("FreqL", 0, 0, 11);
  // Halfway through 0..11 is 5.5, which the int parameter rounds to 6. The order of the two
  // recorded calls is part of the contract.
  plug.SetParameterFromGUI(1, 0.5);
  EXPECT_EQ(plug.GetParam(1)->GetValue(), 6.0);
  EXPECT_EQ(plug.mCalls, (std::vector<std::string>{"inform 1", "change 1"}));
}

TEST(IEffectBase, LockIsReleasedWhenAHookThrows)
{
  TestEffect plug(2);
  // The hook for parameter 0 throws while the change is being applied, so the lock has to be
  // released by unwinding.
  plug.mThrowOnParam = 0;
  EXPECT_THROW(plug.SetParameterFromGUI(0, 1.0), std::runtime_error);
  // Reset takes the lock on another thread; it could not finish if the lock were held.
  auto reset = std::async(std::launch::async, [&plug] { plug.Reset(); });
  // The time limit turns a lock left held into a failed expectation. The future's destructor would
  // still wait for Reset to return.
  EXPECT_EQ(reset.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(IEffectBase, OnParamResetVisitsEveryParameterInOrder)
{
  TestEffect plug(4);
  plug.OnParamReset();
  EXPECT_EQ(plug.mParamChanges, (std::vector<int>{0, 1, 2, 3}));
}

TEST(IEffectBase, AttachGraphicsPushesNormalizedValuesThenPrepares)
{
  TestEffect plug(3);
  InitTestParams(plug);
  plug.GetParam(0)->SetValue(8.0);
  plug.AttachGraphics(nullptr);
  EXPECT_EQ(plug.GetEditor(), nullptr);

  auto* editor = new FakeEditor(&plug);
  plug.AttachGraphics(editor);
  EXPECT_EQ(plug.GetEditor(), editor);
  // The push happens inside AttachGraphics, one for each parameter, so a new editor shows current
  // values before it first draws.
  ASSERT_EQ(editor->mPushes.size(), 3u);
  for (int i = 0; i < 3; ++i)
  {
    const FakeEditor::Push& push = editor->mPushes[i];
    EXPECT_EQ(push.mParamIdx, i);
    EXPECT_EQ(push.mValue, plug.GetParam(i)->GetNormalized());
    EXPECT_TRUE(push.mNormalized);
    EXPECT_TRUE(push.mBeforePrepDraw);
  }
  // The gain runs from -16 to 16, so 8 is (8 + 16) / 32 = 0.75.
  EXPECT_EQ(editor->mPushes[0].mValue, 0.75);
  EXPECT_EQ(editor->mPrepDraws, 1);

  editor->mPushes.clear();
  plug.RedrawParamControls(); // plain values this time, for the editor to normalize
  ASSERT_EQ(editor->mPushes.size(), 3u);
  EXPECT_EQ(editor->mPushes[0].mValue, 8.0);
  EXPECT_FALSE(editor->mPushes[0].mNormalized);
  EXPECT_EQ(editor->mPrepDraws, 1);
}

TEST(IEffectBase, AttachGraphicsWaitsForTheLock)
{
  TestEffect plug(1);
  auto* editor = new FakeEditor(&plug);
  // Declared outside the locked scope on purpose: the destructor of a future from std::async waits
  // for its task, and inside the scope it would wait while the lock is still held.
  std::future<void> attached;
  {
    Mutex::Lock held(plug.mMutex);
    attached = std::async(std::launch::async, [&] { plug.AttachGraphics(editor); });
    // A timeout is the expected result here: the attaching thread must still be blocked, with
    // nothing pushed yet.
    EXPECT_EQ(attached.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_TRUE(editor->mPushes.empty());
  }
  attached.get();
  EXPECT_EQ(editor->mPushes.size(), 1u);
  EXPECT_EQ(plug.GetEditor(), editor);
}

TEST(IEffectBase, HostValuesReachTheEditorOnlyWhenOneIsAttached)
{
  TestEffect plug(2);
  InitTestParams(plug);
  plug.InformEditorOfParamChange(1, 3.0, false); // no editor: nothing happens

  auto* editor = new FakeEditor(&plug);
  plug.AttachGraphics(editor);
  editor->mPushes.clear();
  plug.InformEditorOfParamChange(1, 3.0, false);
  plug.InformEditorOfParamChange(0, 0.25, true);
  ASSERT_EQ(editor->mPushes.size(), 2u);
  EXPECT_EQ(editor->mPushes[0].mParamIdx, 1);
  EXPECT_EQ(editor->mPushes[0].mValue, 3.0);
  EXPECT_FALSE(editor->mPushes[0].mNormalized);
  EXPECT_EQ(editor->mPushes[1].mParamIdx, 0);
  EXPECT_EQ(editor->mPushes[1].mValue, 0.25);
  EXPECT_TRUE(editor->mPushes[1].mNormalized);
  EXPECT_TRUE(plug.mParamChanges.empty()); // the editor is told, the plug-in's hook is not run
}

TEST(IEffectBase, TheEditorGoesFirstWhenThePlugInIsDestroyed)
{
  // Stays -1 unless the editor's destructor runs, so the check below covers both that the editor
  // is deleted and when.
  int paramsAtDestruction = -1;
  {
    TestEffect plug(5);
    plug.AttachGraphics(new FakeEditor(&plug, &paramsAtDestruction));
  }
  EXPECT_EQ(paramsAtDestruction, 5); // the parameters were still there
}

TEST(IEffectBase, AttachingAnotherEditorReplacesTheFirst)
{
  int firstGone = -1;
  TestEffect plug(1);
  auto* first = new FakeEditor(&plug, &firstGone);
  plug.AttachGraphics(first);
  // Replacing an editor deletes the old one, so attaching the same pointer again must be
  // recognized or the plug-in would keep a dangling editor.
  plug.AttachGraphics(first); // the same editor again stays
  EXPECT_EQ(firstGone, -1);
  EXPECT_EQ(plug.GetEditor(), first);
  EXPECT_EQ(first->mPushes.size(), 2u); // but is given the values and prepared once more
  EXPECT_EQ(first->mPrepDraws, 2);
  plug.AttachGraphics(new FakeEditor(&plug));
  EXPECT_EQ(firstGone, 1);
}

TEST(IEffectBase, ChannelAndBusLabels)
{
  TestEffect plug(0);
  // Index 1 is the last input channel here. Indexes outside the channels are ignored, and a null
  // label is stored as an empty one.
  plug.SetInputLabel(1, "right");
  plug.SetInputLabel(2, "ignored");
  plug.SetOutputLabel(-1, "ignored");
  plug.SetOutputLabel(0, nullptr);
  EXPECT_STREQ(plug.mInChannels.Get(1)->mLabel.Get(), "right");
  EXPECT_STREQ(plug.mOutChannels.Get(0)->mLabel.Get(), "");

  plug.SetInputBusLabel(2, "aux2"); // only buses 0 and 1
  EXPECT_EQ(plug.mInputBusLabels.GetSize(), 0);
  plug.SetInputBusLabel(0, "first");
  // Setting a bus that already has a label replaces it, so the list ends with two entries, not
  // three.
  plug.SetInputBusLabel(0, "main");
  plug.SetInputBusLabel(1, "aux");
  ASSERT_EQ(plug.mInputBusLabels.GetSize(), 2);
  EXPECT_STREQ(plug.mInputBusLabels.Get(0)->Get(), "main");
  EXPECT_STREQ(plug.mInputBusLabels.Get(1)->Get(), "aux");

  plug.SetOutputBusLabel(0, "output");
  plug.SetOutputBusLabel(5, "far"); // appended at position 1
  plug.SetOutputBusLabel(-1, "ignored");
  ASSERT_EQ(plug.mOutputBusLabels.GetSize(), 2);
  EXPECT_STREQ(plug.mOutputBusLabels.Get(1)->Get(), "far");
}

TEST(IEffectBase, Midi)
{
  TestEffect plug(0);
  TypedBuf<IMidiMsg> msgs;
  // An empty list counts as sent.
  EXPECT_TRUE(plug.SendMidiMsgs(&msgs));
  msgs.Resize(3);
  plug.mSendResults = {true, false, true};
  // One refused message makes the whole result false but does not stop the loop.
  EXPECT_FALSE(plug.SendMidiMsgs(&msgs));
  EXPECT_EQ(plug.mMidiSent, 3); // every message is offered

  IMidiMsg msg;
  plug.ProcessMidiMsg(&msg); // the default passes it on
  EXPECT_EQ(plug.mMidiSent, 4);
  char name[8] = "x";
  EXPECT_FALSE(plug.MidiNoteName(60, name));
  // The buffer is emptied even when there is no name, so a caller that ignores the result does not
  // read old text.
  EXPECT_STREQ(name, "");
}

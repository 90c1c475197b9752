// What every adapter hands a host's values and saved states to: SetParameterFromHost and
// RestoreStateFromHost.
#include "TestEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Twelve parameters (gains -16..16 at even indexes, steps 0..11 at odd ones), an editor, and two
// presets: "Plain" (current) and "Loud".
struct HostRules : testing::Test
{
  explicit HostRules(bool stateAsChunk = false)
      : plug(12, "1-1 2-2", 2, 0x10000, "TestEffect", kAPIAU, stateAsChunk)
  {
    InitTestParams(plug);
    plug.AttachGraphics(editor);
    for (int i = 0; i < plug.NParams(); ++i)
      plug.GetParam(i)->SetValue(i % 2 ? i % 12 : -0.25 * i);
    plug.MakeDefaultPreset("Plain", 1);
    for (int i = 0; i < plug.NParams(); ++i)
      plug.GetParam(i)->SetValue(i % 2 ? 1.0 : 8.0);
    plug.MakeDefaultPreset("Loud", 1);
    plug.RestorePreset(0);
    saved = Values(plug);
    editor->mPushes.clear();
    plug.mParamChanges.clear();
  }

  TestEffect plug;
  FakeEditor* editor = new FakeEditor(&plug); // owned by the plug-in once attached
  std::vector<double> saved;
};

struct ValueCase
{
  const char* what;
  int paramIdx;
  double value;
  bool taken;
  double stored; // the parameter's value afterwards
};

TEST_F(HostRules, AHostValueIsClampedShownAndAppliedAndANaNIsRefused)
{
  const ValueCase cases[] = {
      {"in range", 0, 3.5, true, 3.5},
      {"above the maximum", 0, 40.0, true, 16.0},
      {"minus infinity", 2, -kInf, true, -16.0},
      {"between two steps", 1, 3.7, true, 3.7},
      {"NaN", 0, kNaN, false, 0.0},
      {"an index past the last", 12, 1.0, false, 0.0},
      {"a negative index", -1, 1.0, false, 0.0},
  };
  for (const ValueCase& c : cases)
  {
    SCOPED_TRACE(c.what);
    const std::vector<double> before = Values(plug);
    editor->mPushes.clear();
    plug.mParamChanges.clear();
    EXPECT_EQ(plug.SetParameterFromHost(c.paramIdx, c.value), c.taken);
    if (c.taken)
    {
      EXPECT_EQ(plug.GetParam(c.paramIdx)->GetValue(), c.stored);
      ASSERT_EQ(editor->mPushes.size(), 1u);
      EXPECT_EQ(editor->mPushes[0].mParamIdx, c.paramIdx);
      EXPECT_EQ(editor->mPushes[0].mValue, c.stored);
      EXPECT_FALSE(editor->mPushes[0].mNormalized);
      EXPECT_EQ(plug.mParamChanges, std::vector<int>{c.paramIdx});
    }
    else
    {
      EXPECT_EQ(Values(plug), before);
      EXPECT_TRUE(editor->mPushes.empty());
      EXPECT_TRUE(plug.mParamChanges.empty());
    }
  }
}

struct StateCase
{
  const char* what;
  std::function<void(std::vector<double>&)> change;
  int extraBytes; // a stray byte appended (1) or the last byte cut off (-1)
  bool taken;
  bool takenAtLeast; // under kStateAtLeast
  // Whether a plug-in's own chunk, read by the base's reader, reads back whole: that reader takes
  // any number (clamping it) and passes over a NaN.
  bool takenAsChunk;
};

const StateCase kStateCases[] = {
    {"as saved", [](std::vector<double>&) {}, 0, true, true, true},
    {"the range's ends", [](std::vector<double>& v) { v[0] = 16.0, v[1] = 0.0; }, 0, true, true,
     true},
    {"one byte short", [](std::vector<double>&) {}, -1, false, false, false},
    {"one value short", [](std::vector<double>& v) { v.pop_back(); }, 0, false, false, false},
    {"one value long", [](std::vector<double>& v) { v.push_back(0.0); }, 0, false, true, false},
    {"a stray byte after the values", [](std::vector<double>&) {}, 1, false, true, false},
    {"empty", [](std::vector<double>& v) { v.clear(); }, 0, false, false, false},
    {"a NaN", [](std::vector<double>& v) { v[4] = kNaN; }, 0, false, false, true},
    {"an infinity", [](std::vector<double>& v) { v[0] = kInf; }, 0, false, false, true},
    {"above a maximum", [](std::vector<double>& v) { v[1] = 12.0; }, 0, false, true, true},
    {"below a minimum", [](std::vector<double>& v) { v[11] = -0.5; }, 0, false, true, true},
};

// The plug-in's saved values with every one changed, so that a taken state shows, then damaged
// as the case says.
ByteChunk StateFor(const StateCase& c, std::vector<double>* values)
{
  for (std::size_t i = 0; i < values->size(); ++i)
    (*values)[i] = i % 2 ? 5.0 : -2.0;
  c.change(*values);
  ByteChunk chunk = ChunkOf(*values);
  if (c.extraBytes > 0) chunk.AppendValue<std::uint8_t>(7);
  if (c.extraBytes < 0) chunk.Resize(chunk.Size() - 1);
  return chunk;
}

// The editor's last push of each parameter is the value it holds.
void ExpectEditorShowsValues(const TestEffect& plug, const FakeEditor& editor)
{
  ASSERT_GE(editor.mPushes.size(), 12u);
  for (int i = 0; i < 12; ++i)
  {
    const FakeEditor::Push& push = editor.mPushes[editor.mPushes.size() - 12 + i];
    EXPECT_EQ(push.mParamIdx, i);
    EXPECT_EQ(push.mValue, plug.GetParam(i)->GetValue());
  }
}

TEST_F(HostRules, AStateIsCheckedWholeThenTakenWholeOrRefusedWithNothingChanged)
{
  for (const char* preset : {static_cast<const char*>(nullptr), "Loud"})
  {
    for (const StateCase& c : kStateCases)
    {
      SCOPED_TRACE(std::string(c.what) + (preset ? " after a preset by name" : ""));
      plug.RestorePreset(0);
      editor->mPushes.clear();
      plug.mParamChanges.clear();
      std::vector<double> values = saved;
      ByteChunk chunk = StateFor(c, &values);
      EXPECT_EQ(plug.RestoreStateFromHost(&chunk, preset), c.taken);
      if (c.taken)
      {
        EXPECT_EQ(Values(plug), values);
        EXPECT_EQ(plug.GetCurrentPresetIdx(), preset ? 1 : 0);
        ExpectEditorShowsValues(plug, *editor);
      }
      else
      {
        // The check comes first: no preset was restored and no hook has run.
        EXPECT_EQ(Values(plug), saved);
        EXPECT_EQ(plug.GetCurrentPresetIdx(), 0);
        EXPECT_TRUE(plug.mParamChanges.empty());
      }
    }
  }
}

// The lenient rule reads a longer state as far as the parameters go and clamps its values; it
// still refuses a short state or one holding a value that is no number, with nothing changed.
TEST_F(HostRules, TheLenientRuleReadsWhatItNeedsAndClampsButRefusesShortOrNonFiniteStates)
{
  for (const StateCase& c : kStateCases)
  {
    SCOPED_TRACE(c.what);
    plug.RestorePreset(0);
    plug.mParamChanges.clear();
    std::vector<double> values = saved;
    ByteChunk chunk = StateFor(c, &values);
    EXPECT_EQ(plug.RestoreStateFromHost(&chunk, nullptr, IEffectBase::kStateAtLeast),
              c.takenAtLeast);
    if (c.takenAtLeast)
    {
      for (int i = 0; i < plug.NParams(); ++i)
      {
        double lo = 0.0;
        double hi = 0.0;
        plug.GetParam(i)->GetBounds(&lo, &hi);
        EXPECT_EQ(plug.GetParam(i)->GetValue(),
                  std::clamp(values[static_cast<std::size_t>(i)], lo, hi))
            << "parameter " << i;
      }
    }
    else
    {
      EXPECT_EQ(Values(plug), saved);
      EXPECT_TRUE(plug.mParamChanges.empty());
    }
  }
}

// A plug-in that keeps its own chunk: the state can only be checked by reading it, so one that
// does not read back whole is undone, together with the preset restored before it.
struct ChunkHostRules : HostRules
{
  ChunkHostRules() : HostRules(true) {}
};

TEST_F(ChunkHostRules, AChunkThatDoesNotReadBackWholeIsUndone)
{
  for (const StateCase& c : kStateCases)
  {
    SCOPED_TRACE(c.what);
    plug.RestorePreset(0);
    editor->mPushes.clear();
    std::vector<double> values = saved;
    ByteChunk chunk = StateFor(c, &values);
    EXPECT_EQ(plug.RestoreStateFromHost(&chunk, "Loud"), c.takenAsChunk);
    EXPECT_EQ(plug.GetCurrentPresetIdx(), c.takenAsChunk ? 1 : 0);
    if (!c.takenAsChunk)
    {
      EXPECT_EQ(Values(plug), saved);
    }
    ExpectEditorShowsValues(plug, *editor);
  }
}
} // namespace

/*
 * Checks that the IMidiMsg builders pack status, channel and data bytes correctly, and that a
 * reader asked about another kind of message answers with -1 instead of misreading the data bytes.
 */
#include "core/IEffectStructs.h"

#include <gtest/gtest.h>

TEST(IMidiMsg, NoteMessages)
{
  IMidiMsg msg;
  msg.MakeNoteOnMsg(60, 100, 17, 3);
  // The high four bits carry the message kind (9 for note on), the low four the channel, here 3.
  EXPECT_EQ(msg.mStatus, 0x93);
  EXPECT_EQ(msg.mOffset, 17);
  EXPECT_EQ(msg.StatusMsg(), IMidiMsg::kNoteOn);
  EXPECT_EQ(msg.Channel(), 3);
  EXPECT_EQ(msg.NoteNumber(), 60);
  EXPECT_EQ(msg.Velocity(), 100);
  EXPECT_EQ(msg.Program(), -1);
  EXPECT_EQ(msg.PitchWheel(), -1.0);

  msg.MakeNoteOffMsg(61, 5);
  EXPECT_EQ(msg.mStatus, 0x80);
  EXPECT_EQ(msg.NoteNumber(), 61);
  EXPECT_EQ(msg.Velocity(), 0);
  EXPECT_EQ(msg.ControlChangeIdx(), -1);

  msg.Clear();
  EXPECT_EQ(msg.mStatus, 0);
  EXPECT_EQ(msg.StatusMsg(), IMidiMsg::kNone);
  EXPECT_EQ(msg.NoteNumber(), -1);
}

TEST(IMidiMsg, PitchWheelPacksFourteenBits)
{
  // The range -1 to 1 maps onto 0 to 16383 with 8192 as the centre: 0.5 gives 8192 + 4096 = 12288.
  // 1.0 would reach 16384, one more than fourteen bits hold, so it stops at 16383.
  const std::pair<double, int> cases[] = {
      {0.0, 8192}, {1.0, 16383}, {-1.0, 0}, {-5.0, 0}, {0.5, 12288}};
  for (const auto& [value, packed] : cases)
  {
    IMidiMsg msg;
    msg.MakePitchWheelMsg(value, 2);
    EXPECT_EQ(msg.mStatus, 0xE2);
    EXPECT_EQ(msg.mData1 | msg.mData2 << 7, packed) << value;
    EXPECT_EQ(msg.mData1 & 0x80, 0);
    EXPECT_NEAR(msg.PitchWheel(), (packed - 8192) / 8192.0, 1e-12);
  }
}

TEST(IMidiMsg, ControlChangeAndOtherReaders)
{
  IMidiMsg msg;
  msg.MakeControlChangeMsg(7, 0.5);
  EXPECT_EQ(msg.mStatus, 0xB0);
  EXPECT_EQ(msg.mData2, 63); // 63.5 truncated
  EXPECT_EQ(msg.ControlChangeIdx(), 7);
  EXPECT_NEAR(msg.ControlChange(7), 63 / 127.0, 1e-12);
  EXPECT_EQ(msg.ControlChange(8), -1.0);
  EXPECT_EQ(msg.NoteNumber(), -1);

  const IMidiMsg program(0, 0xC4, 12);
  EXPECT_EQ(program.Program(), 12);
  const IMidiMsg poly(0, 0xA0, 60, 33);
  EXPECT_EQ(poly.PolyAfterTouch(), 33);
  const IMidiMsg pressure(0, 0xD0, 90);
  EXPECT_EQ(pressure.ChannelAfterTouch(), 90);
  // A data byte and a system message are no channel message.
  EXPECT_EQ(IMidiMsg(0, 0x70).StatusMsg(), IMidiMsg::kNone);
  EXPECT_EQ(IMidiMsg(0, 0xF8).StatusMsg(), IMidiMsg::kNone);
}

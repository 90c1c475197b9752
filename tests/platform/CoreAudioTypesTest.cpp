// The linear PCM format helpers hosts and units describe their streams with.

#include <CoreAudio/CoreAudioTypes.h>

#include <gtest/gtest.h>

namespace
{
struct LPCMCase
{
  Float64 rate;
  UInt32 channels, validBits, totalBits;
  bool isFloat, bigEndian, nonInterleaved;
  AudioFormatFlags flags;
  UInt32 bytesPerFrame;
};

TEST(CoreAudioTypes, FillOutASBDForLPCMDescribesTheFormat)
{
  const LPCMCase cases[] = {
      // float 32-bit, one buffer per channel: a frame is one sample
      {48000.0, 2, 32, 32, true, false, true, 0x29, 4},
      // the same interleaved: a frame holds both channels
      {44100.0, 2, 32, 32, true, false, false, 0x09, 8},
      // 24 valid bits in 32, big-endian integers: aligned high, not packed
      {96000.0, 2, 24, 32, false, true, false, 0x16, 8},
      {22050.0, 1, 16, 16, false, false, false, 0x0C, 2},
  };
  for (const LPCMCase& c : cases)
  {
    AudioStreamBasicDescription d;
    d.mReserved = 7;
    FillOutASBDForLPCM(d, c.rate, c.channels, c.validBits, c.totalBits, c.isFloat, c.bigEndian,
                       c.nonInterleaved);
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(d.mSampleRate, c.rate);
    EXPECT_EQ(d.mFormatID, static_cast<UInt32>(kAudioFormatLinearPCM));
    EXPECT_EQ(d.mFormatFlags, c.flags);
    EXPECT_EQ(d.mFormatFlags, CalculateLPCMFlags(c.validBits, c.totalBits, c.isFloat, c.bigEndian,
                                                 c.nonInterleaved));
    EXPECT_EQ(d.mBytesPerPacket, c.bytesPerFrame);
    EXPECT_EQ(d.mBytesPerFrame, c.bytesPerFrame);
    EXPECT_EQ(d.mFramesPerPacket, 1u);
    EXPECT_EQ(d.mChannelsPerFrame, c.channels);
    EXPECT_EQ(d.mBitsPerChannel, c.validBits);
    EXPECT_EQ(d.mReserved, 0u);
  }
}
} // namespace

#pragma once

#include "core/StrBuf.h"

#include <cstdint>

// One MIDI channel message at a sample offset within the current block.
struct IMidiMsg
{
  // Message kinds, the high nibble of the status byte.
  enum EStatusMsg
  {
    kNone = 0,
    kNoteOff = 8,
    kNoteOn = 9,
    kPolyAftertouch = 10,
    kControlChange = 11,
    kProgramChange = 12,
    kChannelAftertouch = 13,
    kPitchWheel = 14
  };

  int mOffset;
  std::uint8_t mStatus, mData1, mData2;

  IMidiMsg(int offset = 0, std::uint8_t status = 0, std::uint8_t data1 = 0, std::uint8_t data2 = 0)
      : mOffset(offset), mStatus(status), mData1(data1), mData2(data2)
  {
  }

  void MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel = 0);
  void MakeNoteOffMsg(int noteNumber, int offset, int channel = 0);
  // value in -1..1 becomes the 14-bit 8192 + value * 8192, limited to 0..16383.
  void MakePitchWheelMsg(double value, int channel = 0);
  // value in 0..1 becomes value * 127 truncated, limited to 0..127.
  void MakeControlChangeMsg(int controller, double value, int channel = 0);

  // The readers answer -1 (or -1.0) when the message is not of their kind.
  int Channel() const;
  // The high nibble; kNone for a data byte (below 0x80) and for system messages.
  EStatusMsg StatusMsg() const;
  int NoteNumber() const;
  int Velocity() const;
  int PolyAfterTouch() const;
  int ChannelAfterTouch() const;
  int Program() const;
  // -1..1.
  double PitchWheel() const;
  int ControlChangeIdx() const;
  // 0..1 when the message changes this controller.
  double ControlChange(int controller) const;

  void Clear();
  void LogMsg() const {}
};

// A system-exclusive message: its bytes belong to the sender.
struct ISysEx
{
  int mOffset;
  const std::uint8_t* mData;
  int mSize;

  ISysEx(int offset = 0, const std::uint8_t* data = nullptr, int size = 0)
      : mOffset(offset), mData(data), mSize(size)
  {
  }

  void Clear();
  void LogMsg() const {}
};

// Transport and musical time. The caller owns the record and sets its defaults; the adapter
// writes only what the host reports.
struct ITimeInfo
{
  double mTempoBpm = 0.0;
  double mSamplePosition = 0.0;
  double mBeatPosition = 0.0;
  double mBarStartBeat = 0.0;
  double mLoopStartBeat = 0.0;
  double mLoopEndBeat = 0.0;
  std::int32_t mTimeSigNumerator = 0;
  std::int32_t mTimeSigDenominator = 0;
  bool mIsPlaying = false;
  bool mIsLooping = false;
};

// What the plug-in factory hands to the adapter it constructs.
struct IEffectInstanceInfo
{
  StrBuf mBundleIdentifier;
  StrBuf mViewClassName;
};

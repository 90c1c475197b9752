/*
 * Packs note, controller and pitch-wheel values into the status and data bytes of a MIDI message
 * and reads them back. The makers clear the record before filling it, and the readers of data
 * bytes check the kind through StatusMsg first, because the same byte means different things in
 * different messages.
 */
#include "core/IEffectStructs.h"

#include <cmath>

namespace
{
std::uint8_t StatusByte(IMidiMsg::EStatusMsg kind, int channel)
{
  // Kind 9 on channel 2 gives 0x92. The mask keeps a large channel out of the kind bits, so 16
  // wraps to 0.
  return static_cast<std::uint8_t>(kind << 4 | (channel & 0x0F));
}

// Truncates toward zero after limiting into lo..hi; a NaN ends at hi rather than in an
// undefined conversion.
int LimitedTrunc(double v, double lo, double hi)
{
  return static_cast<int>(std::fmax(lo, std::fmin(hi, v)));
}
} // namespace

void IMidiMsg::MakeNoteOnMsg(int noteNumber, int velocity, int offset, int channel)
{
  Clear();
  mOffset = offset;
  mStatus = StatusByte(kNoteOn, channel);
  mData1 = static_cast<std::uint8_t>(noteNumber);
  mData2 = static_cast<std::uint8_t>(velocity);
}

void IMidiMsg::MakeNoteOffMsg(int noteNumber, int offset, int channel)
{
  // Also leaves the release velocity at 0.
  Clear();
  mOffset = offset;
  mStatus = StatusByte(kNoteOff, channel);
  mData1 = static_cast<std::uint8_t>(noteNumber);
}

void IMidiMsg::MakePitchWheelMsg(double value, int channel)
{
  Clear();
  mStatus = StatusByte(kPitchWheel, channel);
  // 0 gives the centre, 8192; 1 gives 16384, limited to 16383, which PitchWheel reads back as
  // about 0.9999.
  const int v = LimitedTrunc(8192.0 + value * 8192.0, 0.0, 16383.0);
  // Low seven bits first: 8192 becomes 0 and 64.
  mData1 = static_cast<std::uint8_t>(v & 0x7F);
  mData2 = static_cast<std::uint8_t>(v >> 7);
}

void IMidiMsg::MakeControlChangeMsg(int controller, double value, int channel)
{
  Clear();
  mStatus = StatusByte(kControlChange, channel);
  mData1 = static_cast<std::uint8_t>(controller);
  // 0.5 gives 63.5, stored as 63.
  mData2 = static_cast<std::uint8_t>(LimitedTrunc(value * 127.0, 0.0, 127.0));
}

int IMidiMsg::Channel() const
{
  return mStatus & 0x0F;
}

IMidiMsg::EStatusMsg IMidiMsg::StatusMsg() const
{
  const int kind = mStatus >> 4;
  return kind < kNoteOff || kind > kPitchWheel ? kNone : static_cast<EStatusMsg>(kind);
}

int IMidiMsg::NoteNumber() const
{
  const EStatusMsg kind = StatusMsg();
  return kind == kNoteOn || kind == kNoteOff ? mData1 : -1;
}

int IMidiMsg::Velocity() const
{
  const EStatusMsg kind = StatusMsg();
  return kind == kNoteOn || kind == kNoteOff ? mData2 : -1;
}

int IMidiMsg::PolyAfterTouch() const
{
  return StatusMsg() == kPolyAftertouch ? mData2 : -1;
}

int IMidiMsg::ChannelAfterTouch() const
{
  return StatusMsg() == kChannelAftertouch ? mData1 : -1;
}

int IMidiMsg::Program() const
{
  return StatusMsg() == kProgramChange ? mData1 : -1;
}

double IMidiMsg::PitchWheel() const
{
  // A full downward bend also reads as -1.0, so only StatusMsg tells the two apart.
  if (StatusMsg() != kPitchWheel) return -1.0;
  return ((mData2 << 7 | mData1) - 8192) / 8192.0;
}

int IMidiMsg::ControlChangeIdx() const
{
  return StatusMsg() == kControlChange ? mData1 : -1;
}

double IMidiMsg::ControlChange(int controller) const
{
  return StatusMsg() == kControlChange && mData1 == controller ? mData2 / 127.0 : -1.0;
}

void IMidiMsg::Clear()
{
  mOffset = 0;
  mStatus = mData1 = mData2 = 0;
}

// Drops the pointer without freeing the bytes.
void ISysEx::Clear()
{
  mOffset = mSize = 0;
  mData = nullptr;
}

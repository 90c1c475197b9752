// AudioUnitSetProperty with arbitrary IDs, scopes, elements and bytes on an opened, initialized
// unit, each set followed by a render of a chosen length. The data buffer always holds the
// documented record of the property (zero-padded), as the API asks of a host; the size passed
// is the number of bytes the input gave. Where a record carries pointers (objects, functions,
// units), the input chooses among real ones this host owns, as no host passes a stray pointer.

#include "FuzzUnit.h"
#include "PropertyCommand.h"
#include "au/cf/CFStrings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Room for the largest record a set reads (AudioStreamBasicDescription, 40 bytes), and more.
constexpr std::size_t kRecordRoom = 64;

OSStatus BeatAndTempo(void*, Float64* beat, Float64* tempo)
{
  if (beat) *beat = 16.0;
  if (tempo) *tempo = 120.0;
  return noErr;
}

OSStatus MusicalTime(void*, UInt32* toNextBeat, Float32* numerator, UInt32* denominator,
                     Float64* downBeat)
{
  if (toNextBeat) *toNextBeat = 100;
  if (numerator) *numerator = 4.0f;
  if (denominator) *denominator = 4;
  if (downBeat) *downBeat = 16.0;
  return noErr;
}

OSStatus Transport(void*, Boolean* playing, Boolean* changed, Float64* sample, Boolean* cycling,
                   Float64* cycleStart, Float64* cycleEnd)
{
  if (playing) *playing = true;
  if (changed) *changed = false;
  if (sample) *sample = 44100.0;
  if (cycling) *cycling = false;
  if (cycleStart) *cycleStart = 0.0;
  if (cycleEnd) *cycleEnd = 8.0;
  return noErr;
}

OSStatus Transport2(void* user, Boolean* playing, Boolean* recording, Boolean* changed,
                    Float64* sample, Boolean* cycling, Float64* cycleStart, Float64* cycleEnd)
{
  if (recording) *recording = false;
  return Transport(user, playing, changed, sample, cycling, cycleStart, cycleEnd);
}

// The word at `offset` of the record, chosen by the input, replaced by one of the candidates.
template <typename T>
void Choose(std::vector<unsigned char>& record, std::size_t offset,
            std::initializer_list<T> candidates)
{
  std::uint64_t pick = 0;
  std::memcpy(&pick, record.data() + offset, sizeof(pick));
  const T chosen = *(candidates.begin() + pick % candidates.size());
  std::memcpy(record.data() + offset, &chosen, sizeof(chosen));
}

// Objects a record may point at; they live until the command is done.
struct Referents
{
  tovrix::CFRef<CFPropertyListRef> savedState;
  tovrix::CFRef<CFDictionaryRef> emptyDictionary{
      CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                         &kCFTypeDictionaryValueCallBacks)};
  tovrix::CFRef<CFStringRef> text;
};

// Puts real pointers where the property's record holds pointers.
void PointAtReal(AudioUnitPropertyID id, std::vector<unsigned char>& record, FuzzUnit& unit,
                 FuzzUnit& upstream, Referents& referents)
{
  switch (id)
  {
  case kAudioUnitProperty_ClassInfo:
  {
    CFPropertyListRef saved = nullptr;
    UInt32 size = sizeof(saved);
    AudioUnitGetProperty(unit.Unit(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0,
                         &saved, &size);
    referents.savedState.reset(saved);
    const CFTypeRef notADictionary = kCFBooleanTrue;
    Choose<CFTypeRef>(record, 0, {saved, referents.emptyDictionary.get(), notADictionary});
    break;
  }
  case kAudioUnitProperty_MakeConnection:
    Choose<AudioUnit>(record, offsetof(AudioUnitConnection, sourceAudioUnit),
                      {nullptr, upstream.Unit()});
    break;
  case kAudioUnitProperty_SetRenderCallback:
    Choose<AURenderCallback>(record, offsetof(AURenderCallbackStruct, inputProc),
                             {nullptr, &FuzzUnit::SupplyInput});
    Choose<void*>(record, offsetof(AURenderCallbackStruct, inputProcRefCon), {&unit});
    break;
  case kAudioUnitProperty_HostCallbacks:
    Choose<void*>(record, offsetof(HostCallbackInfo, hostUserData), {&unit});
    Choose<HostCallback_GetBeatAndTempo>(record, offsetof(HostCallbackInfo, beatAndTempoProc),
                                         {nullptr, &BeatAndTempo});
    Choose<HostCallback_GetMusicalTimeLocation>(
        record, offsetof(HostCallbackInfo, musicalTimeLocationProc), {nullptr, &MusicalTime});
    Choose<HostCallback_GetTransportState>(record, offsetof(HostCallbackInfo, transportStateProc),
                                           {nullptr, &Transport});
    Choose<HostCallback_GetTransportState2>(record, offsetof(HostCallbackInfo, transportStateProc2),
                                            {nullptr, &Transport2});
    break;
  case kAudioUnitProperty_CurrentPreset:
  case kAudioUnitProperty_PresentPreset:
    referents.text = tovrix::makeCFString("-");
    Choose<CFStringRef>(record, offsetof(AUPreset, presetName), {nullptr, referents.text.get()});
    break;
  case kAudioUnitProperty_AUHostIdentifier:
  {
    // The host's name: the bytes after the record, as UTF-8 text.
    const std::size_t start = sizeof(AUHostIdentifier);
    const auto* text = record.data() + start;
    const std::size_t length = strnlen(reinterpret_cast<const char*>(text), record.size() - start);
    referents.text.reset(CFStringCreateWithBytes(nullptr, text, static_cast<CFIndex>(length),
                                                 kCFStringEncodingUTF8, false));
    if (!referents.text) referents.text = tovrix::makeCFString("");
    Choose<CFStringRef>(record, offsetof(AUHostIdentifier, hostName), {referents.text.get()});
    break;
  }
  default:
    break;
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // The upstream unit a connection may name: opened once, rendered only through connections.
  static FuzzUnit upstream;
  FuzzUnit unit;
  std::size_t pos = 0;
  while (pos + sizeof(PropertyCommand) <= size)
  {
    PropertyCommand command;
    std::memcpy(&command, data + pos, sizeof(command));
    pos += sizeof(command);
    const std::size_t given = std::min<std::size_t>(command.size, size - pos);
    std::vector<unsigned char> record(std::max(given, kRecordRoom), 0);
    std::memcpy(record.data(), data + pos, given);
    pos += given;

    Referents referents;
    PointAtReal(command.id, record, unit, upstream, referents);
    AudioUnitSetProperty(unit.Unit(), command.id, command.scope, command.element, record.data(),
                         static_cast<UInt32>(given));
    if (const UInt32 frames = command.renderFrames % 4097) unit.Render(frames, false);
  }
  return 0;
}

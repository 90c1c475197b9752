// Writes the committed seed corpora from what the code itself writes: state chunks and preset
// banks of the unit, its program and bank files, its class-info state as XML and binary
// property lists, one SetProperty command per settable property, and a PNG from the kit's
// writer. Usage: make_fuzz_seeds CORPUS_DIR (the folder holding one sub-folder per target).

#include "FuzzCheck.h"
#include "FuzzUnit.h"
#include "PropertyCommand.h"
#include "au/cf/CFRef.h"

#include "ImagingKit/KitMemBitmap.h"
#include "ImagingKit/KitPNG.h"
#include "core/IEffectBase.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Makes the missing parent folders first, since ofstream does not create them, and replaces a file
// that is already there.
void Write(const fs::path& file, const void* bytes, std::size_t size)
{
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  FuzzCheck(out.good(), "seed written");
}

void Write(const fs::path& file, const ByteChunk& chunk)
{
  Write(file, chunk.Data(), static_cast<std::size_t>(chunk.Size()));
}

// A setting away from the defaults: every band moved, both cuts in, narrow widths.
void MoveAwayFromDefaults(FuzzUnit& unit)
{
  // The position in the array is the parameter ID, so a change in the order of the unit's
  // parameters means reordering these values too.
  const float values[] = {6.5f, 3, -4.25f, 7, 11.0f, 9, 2, 3, 0, 0, 1, 0};
  for (UInt32 i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
    FuzzCheck(AudioUnitSetParameter(unit.Unit(), i, kAudioUnitScope_Global, 0, values[i], 0) ==
                  noErr,
              "parameter set");
}

// Saves the unit as it stands in each stored form, under one base name, so the caller must finish
// its settings first.
void WriteCoreSeeds(const fs::path& corpus, FuzzUnit& unit, const std::string& name)
{
  IEffectBase& plug = unit.Plug();
  ByteChunk state;
  plug.SerializeState(&state);
  Write(corpus / "state" / (name + ".bin"), state);
  ByteChunk bank;
  plug.SerializePresets(&bank);
  Write(corpus / "presets" / (name + ".bin"), bank);
  StrBuf program((corpus / "programfile" / (name + ".fxp")).c_str());
  // The plug-in writes this file itself from a path, without going through Write, so the folder is
  // made here. The bank file below needs the same.
  fs::create_directories(corpus / "programfile");
  FuzzCheck(plug.SaveProgramAsFXP(&program), "program file written");
  StrBuf bankFile((corpus / "bankfile" / (name + ".fxb")).c_str());
  fs::create_directories(corpus / "bankfile");
  FuzzCheck(plug.SaveBankAsFXB(&bankFile), "bank file written");

  CFPropertyListRef saved = nullptr;
  UInt32 size = sizeof(saved);
  FuzzCheck(AudioUnitGetProperty(unit.Unit(), kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global,
                                 0, &saved, &size) == noErr,
            "class info saved");
  // Owns the property list from here to the end of the function; the loop goes on using the raw
  // pointer, which stays valid for that long.
  const tovrix::CFRef<CFPropertyListRef> owned(saved);
  // The same state is encoded twice, since the class-info target accepts both encodings and each
  // takes its own path through the parser.
  for (const auto& [format, suffix] : {std::pair{kCFPropertyListXMLFormat_v1_0, ".xml"},
                                       std::pair{kCFPropertyListBinaryFormat_v1_0, ".plist"}})
  {
    const tovrix::CFRef<CFDataRef> bytes(
        CFPropertyListCreateData(nullptr, saved, format, 0, nullptr));
    FuzzCheck(static_cast<bool>(bytes), "class info encoded");
    Write(corpus / "classinfo" / (name + suffix), CFDataGetBytePtr(bytes.get()),
          static_cast<std::size_t>(CFDataGetLength(bytes.get())));
  }
}

// Lays out one command as the target reads it: the header, then the raw bytes of the record, with
// element 0. A UInt32 property gives a 20-byte header and 4 bytes of data, 24 in all. The record
// is copied byte by byte, so it must be a plain type without owned memory.
template <typename Record>
void WriteCommand(const fs::path& corpus, const char* name, AudioUnitPropertyID id,
                  AudioUnitScope scope, const Record& record, UInt32 renderFrames = 256)
{
  const PropertyCommand command{id, scope, 0, sizeof(Record), renderFrames};
  std::vector<unsigned char> bytes(sizeof(command) + sizeof(Record));
  std::memcpy(bytes.data(), &command, sizeof(command));
  std::memcpy(bytes.data() + sizeof(command), &record, sizeof(Record));
  Write(corpus / "setproperty" / (std::string(name) + ".bin"), bytes.data(), bytes.size());
}

// Pointer words hold the index of the real referent the target substitutes (see its notes).
void WritePropertySeeds(const fs::path& corpus)
{
  const AudioUnitScope global = kAudioUnitScope_Global;
  // The target takes this word modulo its three candidates; 0 picks the state it has just saved
  // from the unit.
  WriteCommand(corpus, "classinfo", kAudioUnitProperty_ClassInfo, global, std::uint64_t{0});
  // Word 1 modulo the two candidates picks the upstream unit; 0 would pick null, which names no
  // source.
  WriteCommand(corpus, "connection", kAudioUnitProperty_MakeConnection, kAudioUnitScope_Input,
               AudioUnitConnection{reinterpret_cast<AudioUnit>(1), 0, 0});
  WriteCommand(corpus, "samplerate", kAudioUnitProperty_SampleRate, global, Float64{48000.0});
  AudioStreamBasicDescription mono;
  // One channel of 32-bit native-endian float samples, not interleaved, at 96000 Hz.
  FillOutASBDForLPCM(mono, 96000.0, 1, 32, 32, true, false, true);
  WriteCommand(corpus, "streamformat", kAudioUnitProperty_StreamFormat, kAudioUnitScope_Output,
               mono);
  // Renders 512 frames instead of the default 256, so the block is exactly as long as the new
  // maximum.
  WriteCommand(corpus, "maxframes", kAudioUnitProperty_MaximumFramesPerSlice, global, UInt32{512},
               512);
  WriteCommand(corpus, "bypass", kAudioUnitProperty_BypassEffect, global, UInt32{1});
  // Index 1 selects the target's SupplyInput. The null context is index 0 of a single candidate,
  // so the target still puts its own unit there.
  WriteCommand(corpus, "rendercallback", kAudioUnitProperty_SetRenderCallback,
               kAudioUnitScope_Input,
               AURenderCallbackStruct{reinterpret_cast<AURenderCallback>(1), nullptr});
  HostCallbackInfo callbacks{};
  // Clears any padding as well, because the whole struct goes into the file byte for byte. The
  // callbacks left at zero become null in the target.
  std::memset(&callbacks, 0, sizeof(callbacks));
  callbacks.beatAndTempoProc = reinterpret_cast<HostCallback_GetBeatAndTempo>(1);
  callbacks.transportStateProc = reinterpret_cast<HostCallback_GetTransportState>(1);
  WriteCommand(corpus, "hostcallbacks", kAudioUnitProperty_HostCallbacks, global, callbacks);
  // Index 1 stands for the target's own preset name string, and preset number 0 is kept as
  // written.
  WriteCommand(corpus, "currentpreset", kAudioUnitProperty_CurrentPreset, global,
               AUPreset{0, reinterpret_cast<CFStringRef>(1)});
  WriteCommand(corpus, "offline", kAudioUnitProperty_OfflineRender, global, UInt32{1});
  // The host's name follows its record.
  struct
  {
    // The target looks for the name at sizeof(AUHostIdentifier), so the text must follow the
    // identifier directly. The null string pointer is replaced there by a string made from that
    // text.
    AUHostIdentifier identifier;
    char name[16];
  } host{{nullptr, {0, 0x80, 0x13, 2}}, "Logic Pro"};
  WriteCommand(corpus, "hostidentifier", kAudioUnitProperty_AUHostIdentifier, global, host);
}

void WritePNGSeed(const fs::path& corpus)
{
  // The row sets the first and last components and the column the second, so no two pixels are
  // alike. Rows start getRowSpan() pixels apart, which need not equal the width.
  KitMemBitmap strip(4, 6);
  for (int y = 0; y < strip.getHeight(); ++y)
    for (int x = 0; x < strip.getWidth(); ++x)
      strip.getBits()[y * strip.getRowSpan() + x] = KitPackPixel(40 * y, 60 * x, 200, 255 - 30 * y);
  fs::create_directories(corpus / "png");
  FuzzCheck(KitWritePNG((corpus / "png" / "strip.png").c_str(), &strip), "PNG written");
}
} // namespace

// A failed FuzzCheck aborts the program, so exit code 0 means that each checked step succeeded.
int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[1];
  {
    FuzzUnit unit;
    WriteCoreSeeds(corpus, unit, "default");
  }
  {
    // A second, freshly opened unit, so that these settings cannot reach the default seeds. They
    // are made before WriteCoreSeeds, which saves whatever the unit holds at that moment.
    FuzzUnit unit;
    MoveAwayFromDefaults(unit);
    unit.Plug().ModifyCurrentPreset("Bright mix");
    WriteCoreSeeds(corpus, unit, "settings");
  }
  WritePropertySeeds(corpus);
  WritePNGSeed(corpus);
  return 0;
}

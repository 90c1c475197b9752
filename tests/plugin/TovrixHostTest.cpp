/*
 * Checks the built audio unit from outside, first its published parameter list, its picture
 * resources and its exported symbols, then its sound. For the sound, SideBySide owns one hosted
 * unit and one EqualizerReference and sends each parameter, bypass and rate change to both.
 * runAutomation drives that pair with seeded random changes followed by a block, and
 * renderAndCompare demands equal bits. Both sides carry state from block to block, so a change or
 * block given to only one of them would upset later comparisons.
 */
#include "tests/support/TovrixHost.h"
#include "EqualizerParams.h"
#include "tests/support/EqualizerReference.h"

#include <CoreFoundation/CoreFoundation.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// TOVRIX.component opened through the stand-in and driven as a host drives it: its parameters
// as the host sees them, and its output, bit for bit that of the per-frame reference fed the
// same input, parameter values and sample rate.
namespace
{
// Floats, like the fields of AudioUnitParameterInfo, so the checks can ask for exact equality; the
// whole numbers in the table are exact in a float.
struct ParamRow
{
  const char* name;
  float min;
  float max;
  float defaultValue;
  AudioUnitParameterUnit unit;
};

// Indexed by parameter number, so the row order must follow the numbering in EqualizerParams.h.
// setRandomParameter also draws its values from these ranges.
constexpr ParamRow kParams[kNumParams] = {
    {"GainL", -16, 16, 0, kAudioUnitParameterUnit_Generic},
    {"FreqL", 0, 11, 0, kAudioUnitParameterUnit_Indexed},
    {"GainM", -16, 16, 0, kAudioUnitParameterUnit_Generic},
    {"FreqM", 0, 11, 0, kAudioUnitParameterUnit_Indexed},
    {"GainH", -16, 16, 0, kAudioUnitParameterUnit_Generic},
    {"FreqH", 0, 11, 0, kAudioUnitParameterUnit_Indexed},
    {"LCut", 0, 5, 5, kAudioUnitParameterUnit_Indexed},
    {"HCut", 0, 5, 0, kAudioUnitParameterUnit_Indexed},
    {"Bypass", 0, 1, 0, kAudioUnitParameterUnit_Indexed},
    {"Hiq", 0, 1, 1, kAudioUnitParameterUnit_Indexed},
    {"Miq", 0, 1, 1, kAudioUnitParameterUnit_Indexed},
    {"Liq", 0, 1, 1, kAudioUnitParameterUnit_Indexed},
};

TEST(TovrixHost, ParametersAsTheHostSeesThem)
{
  TovrixHost host(TOVRIX_BUNDLE_PATH, 2, 48000.0);
  for (int i = 0; i < kNumParams; ++i)
  {
    AudioUnitParameterInfo info{};
    UInt32 size = sizeof(info);
    ASSERT_EQ(AudioUnitGetProperty(host.unit(), kAudioUnitProperty_ParameterInfo,
                                   kAudioUnitScope_Global, i, &info, &size),
              noErr);
    EXPECT_STREQ(info.name, kParams[i].name);
    EXPECT_EQ(info.minValue, kParams[i].min) << kParams[i].name;
    EXPECT_EQ(info.maxValue, kParams[i].max) << kParams[i].name;
    EXPECT_EQ(info.defaultValue, kParams[i].defaultValue) << kParams[i].name;
    EXPECT_EQ(info.unit, kParams[i].unit) << kParams[i].name;
    if (info.cfNameString) CFRelease(info.cfNameString);
  }
}

TEST(TovrixHost, BundleCarriesThePicturesAndExportsOnlyItsEntries)
{
  TovrixHost host(TOVRIX_BUNDLE_PATH, 2, 48000.0);
  // The editor finds the bundle by its identifier and each picture by its base name.
  CFStringRef id = CFStringCreateWithCString(nullptr, TOVRIX_BUNDLE_ID, kCFStringEncodingUTF8);
  // This finds only a bundle the process already knows, so the host above must stay open. The
  // result is not owned here and is not released, unlike the URLs copied below.
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(id);
  CFRelease(id);
  ASSERT_NE(bundle, nullptr);
  for (const char* picture : {"bg", "FreqL", "GainL", "FreqM", "GainM", "FreqH", "GainH", "LCut",
                              "HCut", "by", "hiq", "miq", "liq"})
  {
    CFStringRef name = CFStringCreateWithCString(nullptr, picture, kCFStringEncodingUTF8);
    CFURLRef url = CFBundleCopyResourceURL(bundle, name, CFSTR("png"), nullptr);
    EXPECT_NE(url, nullptr) << picture;
    if (url) CFRelease(url);
    CFRelease(name);
  }

  const std::string executable = std::string(TOVRIX_BUNDLE_PATH) + "/Contents/MacOS/TOVRIX";
  // RTLD_NOLOAD yields a handle only if the host has already loaded this executable, so the
  // symbols checked belong to the running image. It still takes a reference, which dlclose gives
  // back.
  void* handle = dlopen(executable.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  for (const char* entry : {"TOVRIX_Factory", "TOVRIX_Entry", "TOVRIX_ViewEntry"})
    EXPECT_NE(dlsym(handle, entry), nullptr) << entry;
  // Mangled C++ names of internal functions. A name that does not exist also looks up as null, so
  // a renamed function or a changed signature needs its new mangled name here.
  for (const char* hidden : {"_Z8MakePlugv", "_ZN6TOVRIX13OnParamChangeEi", "_Z10isBypassedd"})
    EXPECT_EQ(dlsym(handle, hidden), nullptr) << hidden;
  dlclose(handle);
}

// Plays host and reference side by side: every parameter the host sets is applied to the
// reference's settings as the value the plug-in stores, and every block rendered through the
// unit is processed by the reference from the same single-precision input.
class SideBySide
{
public:
  SideBySide(UInt32 channels, double rate, unsigned seed)
      : host(TOVRIX_BUNDLE_PATH, channels, rate), mChannels(channels), mRate(rate), mRng(seed)
  {
  }

  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(mRng); }

  // The reference's copy changes only once the unit has accepted the value. Bypass is kept apart
  // because the reference takes it as an argument of process, not from the settings.
  void setRandomParameter()
  {
    const int idx = between(0, kNumParams - 1);
    const ParamRow& row = kParams[idx];
    float value = std::uniform_real_distribution<float>(row.min, row.max)(mRng);
    // One draw in four goes to an end of the range, which the uniform draw would rarely or never
    // hit exactly.
    if (between(0, 3) == 0) value = between(0, 1) ? row.min : row.max;
    ASSERT_EQ(host.setParameter(idx, value, between(0, 1) == 1), noErr);
    if (idx == kBypass)
      mBypass = value;
    else
      applyParameter(mSettings, idx, value);
  }

  // Separate from the Bypass parameter: while this is on, renderAndCompare expects the input back
  // unchanged and leaves the reference's state where it was.
  void setHostBypass(bool bypassed)
  {
    ASSERT_EQ(host.setHostBypass(bypassed), noErr);
    mHostBypassed = bypassed;
  }

  void setSampleRate(double rate)
  {
    ASSERT_EQ(host.setSampleRate(rate), noErr);
    mRate = rate;
  }

  // Renders one block and compares it with the reference, stopping at the first mismatch.
  void renderAndCompare(UInt32 frames)
  {
    std::vector<std::vector<float>> in(2, std::vector<float>(frames));
    // The fill value lies outside the input's range of about -0.7 to 0.7, so a sample the unit
    // leaves unwritten stands out.
    std::vector<std::vector<float>> out(mChannels, std::vector<float>(frames, -3.0f));
    for (UInt32 n = 0; n < frames; ++n, ++mTime)
    {
      const double t = static_cast<double>(mTime);
      in[0][n] = static_cast<float>(0.5 * std::sin(t * 0.0213) + 0.2 * std::sin(t * 0.61));
      in[1][n] = static_cast<float>(0.4 * std::sin(t * 0.0041 + 2.0) +
                                    std::uniform_real_distribution<double>(-0.3, 0.3)(mRng));
    }
    const float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), mChannels > 1 ? out[1].data() : nullptr};
    ASSERT_EQ(host.render(inputs, outputs, frames, between(0, 3) != 0), noErr);

    std::vector<std::vector<float>> expected = in;
    if (!mHostBypassed)
    {
      // The mono unit's second lane is the plug-in base's scratch channel; only the left
      // output can be compared there, and it depends on the left input alone.
      std::vector<std::vector<double>> wide(2, std::vector<double>(frames)), result = wide;
      for (UInt32 ch = 0; ch < 2; ++ch)
        for (UInt32 n = 0; n < frames; ++n)
          wide[ch][n] = ch < mChannels ? in[ch][n] : 0.0;
      const double* refIn[2] = {wide[0].data(), wide[1].data()};
      double* refOut[2] = {result[0].data(), result[1].data()};
      mReference.process(mSettings, mRate, mBypass, refIn, refOut, static_cast<int>(frames));
      // Narrowed only after the whole block is processed in double, to match the unit's
      // single-precision output.
      for (UInt32 ch = 0; ch < 2; ++ch)
        for (UInt32 n = 0; n < frames; ++n)
          expected[ch][n] = static_cast<float>(result[ch][n]);
    }
    for (UInt32 ch = 0; ch < mChannels; ++ch)
      for (UInt32 n = 0; n < frames; ++n)
        ASSERT_EQ(std::memcmp(&out[ch][n], &expected[ch][n], sizeof(float)), 0)
            << "channel " << ch << ", frame " << mTime - frames + n << ": " << out[ch][n] << " vs "
            << expected[ch][n];
  }

  TovrixHost host;

private:
  UInt32 mChannels;
  double mRate;
  std::mt19937 mRng;
  // Neither side is sent starting values, so these defaults must agree with the unit's own.
  SharedEqualizerSettings mSettings;
  EqualizerReference mReference;
  double mBypass = 0.0;
  bool mHostBypassed = false;
  // Frames generated so far. It keeps the sines continuous across blocks and gives the absolute
  // frame in a failure message: after blocks of 16 and 8 it is 24, so n = 3 reports 24 - 8 + 3 =
  // 19.
  long mTime = 0;
};

void runAutomation(SideBySide& run, long frames, bool changeRates)
{
  for (long done = 0; done < frames;)
  {
    const int changes = run.between(0, 2);
    for (int c = 0; c < changes; ++c)
      run.setRandomParameter();
    switch (run.between(0, 40))
    {
    case 0:
      // The reference is not told of the reset and keeps its state, so the samples match
      // afterwards only if the unit's reset leaves the sound undisturbed.
      ASSERT_EQ(run.host.reset(), noErr);
      break;
    case 1:
      run.setHostBypass(run.between(0, 2) == 0);
      break;
    case 2:
      if (changeRates)
        run.setSampleRate(std::array{44100.0, 48000.0, 96000.0, 32000.0}[run.between(0, 3)]);
      break;
    default:
      break;
    }
    // Four blocks in five are at most 16 frames, so parameter changes fall close together. The
    // length is at least 1, so the loop always advances.
    const UInt32 block = run.between(0, 4) ? run.between(1, 16) : run.between(1, 1024);
    run.renderAndCompare(block);
    // An ASSERT in a helper leaves only that helper, so the loop has to look for the failure
    // itself.
    if (testing::Test::HasFatalFailure()) return;
    done += block;
  }
}

TEST(TovrixHost, StereoAt48kRendersTheReferenceBitForBit)
{
  SideBySide run(2, 48000.0, 21);
  runAutomation(run, 200000, false);
}

TEST(TovrixHost, SampleRateChangesBetweenBlocksKeepToTheReference)
{
  SideBySide run(2, 48000.0, 22);
  runAutomation(run, 200000, true);
}

TEST(TovrixHost, MonoRendersTheReferenceLeftChannel)
{
  SideBySide run(1, 44100.0, 23);
  runAutomation(run, 100000, false);
}
} // namespace

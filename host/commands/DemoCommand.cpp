// tovrix demo: a test signal rendered, its response plotted and the editor pictured.

#include "Commands.h"

#include "AudioFile.h"
#include "CommonOptions.h"
#include "Editor.h"
#include "HostError.h"
#include "MeasuredResponse.h"
#include "Parameters.h"
#include "Progress.h"
#include "Renderer.h"
#include "ReportText.h"
#include "Settings.h"
#include "TestSignal.h"
#include "UnitInstance.h"

#include <algorithm>
#include <cstdio>
#include <sndfile.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace tovrix::host::cli
{

namespace
{

// The built-in setting: a low boost above a gentle low cut, a narrow mid dip, an airy top.
const std::vector<std::string> kDemoSettings = {"GainL=6", "FreqL=8", "LCut=4",  "GainM=-5",
                                                "FreqM=6", "Miq=0",   "GainH=4", "FreqH=3"};

} // namespace

void runDemo(const Args& args)
{
  args.expectPositionals(0, 0, "no arguments");
  const std::string dir = args.value("out", "out");
  ::mkdir(dir.c_str(), 0777);
  const std::string wav = dir + "/demo.wav";
  const std::string plot = dir + "/demo-response.png";
  const std::string editor = dir + "/demo-editor.png";
  const std::string bundle = bundleOf(args);
  const Door door = doorOf(args);

  const Settings settings{"", kDemoSettings};

  const Audio input = makeTestSignal(kDefaultRate, 2.0, 4.0);
  Audio output = input;
  std::string settingText;
  {
    const UnitInstance instance(bundle, door);
    Parameters params(instance.unit());
    applySettings(instance, params, settings);
    settingText = changedSettings(params);
    Renderer renderer(instance.unit(), input.sampleRate, 2);
    Progress progress("rendering", input.frames());
    output.channels = renderer.process(input.channels, Renderer::kDefaultBlock,
                                       [&](std::size_t done) { progress.update(done); });
  }
  writeAudio(wav, output, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  const MeasuredResponse r = measureAndPlot(bundle, door, settings, kDefaultRate, plot, "");

  // A unit without an editor still gets its sound and its plot; the report says what is missing.
  std::string editorLine;
  try
  {
    const UnitInstance instance(bundle, door);
    Parameters params(instance.unit());
    applySettings(instance, params, settings);
    const EditorPicture picture = showEditor(instance.unit(), 1, {}, editor);
    editorLine = "the editor showing the setting, " + std::to_string(picture.width) + "x" +
                 std::to_string(picture.height) + " pixels";
  }
  catch (const HostError& e)
  {
    editorLine = std::string("not written: ") + e.what();
  }

  std::printf("TOVRIX demo: 2 s of noise and a 4 s sweep (20 Hz to 20 kHz), stereo at 48 kHz,\n"
              "through the TOVRIX component loaded from %s\n"
              "with %s.\n\n",
              bundle.c_str(), settingText.c_str());
  // One column for the file names, as wide as the longest of them.
  const int column = static_cast<int>(std::max({wav.size(), plot.size(), editor.size()})) + 2;
  std::printf("  %-*s the processed signal (32-bit float WAV, %s)\n", column, wav.c_str(),
              seconds(static_cast<double>(output.frames()) / output.sampleRate).c_str());
  std::printf("  %-*s the measured response, highest %+.1f dB at %.0f Hz\n", column, plot.c_str(),
              r.peak().db, r.peak().frequency);
  std::printf("  %-*s %s\n", column, editor.c_str(), editorLine.c_str());
  std::printf("\nTry: tovrix render IN.wav OUT.wav --set GainM=3, or tovrix --help.\n");
}

} // namespace tovrix::host::cli

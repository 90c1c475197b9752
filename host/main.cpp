// tovrix: a command-line Audio Unit host for the TOVRIX equalizer. It loads the component bundle
// through the Component Manager and talks to it only through the Audio Unit API and the Cocoa
// view factory, as any host does.

#include "Args.h"
#include "AtomicFile.h"
#include "AudioFile.h"
#include "AudioReader.h"
#include "AudioWriter.h"
#include "DistinctFiles.h"
#include "Editor.h"
#include "HostError.h"
#include "Parameters.h"
#include "Plot.h"
#include "Preset.h"
#include "Progress.h"
#include "Renderer.h"
#include "Response.h"
#include "StepLabel.h"
#include "TemporaryFiles.h"
#include "TestSignal.h"
#include "UnitInfo.h"
#include "UnitInstance.h"
#include "Validate.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <sndfile.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tovrix::host;

namespace
{

constexpr double kDefaultRate = 48000.0;
constexpr double kLowestFrequency = 10.0;

struct Command
{
  const char* name;
  const char* synopsis;
  const char* summary;
  const char* details;
  const char* optionHelp;
  std::vector<OptionSpec> options;
  std::function<void(const Args&)> run;
};

const char* const kSettingsHelp =
    "  --set NAME=VALUE   set a parameter (repeatable; names as 'tovrix params' lists them,\n"
    "                     ignoring case; the value in the parameter's own units and range)\n"
    "  --preset FILE      restore an .aupreset file first (at most 4 MB); --set values\n"
    "                     apply after it\n";

const char* const kCommonHelp =
    "  --bundle PATH      load this TOVRIX.component instead of the one built with tovrix\n"
    "  --component-manager\n"
    "                     open the unit through the Component Manager and its entry point\n"
    "                     instead of the AudioComponent calls and the factory function\n"
    "  -h, --help         show this help\n";

std::vector<OptionSpec> withCommon(std::vector<OptionSpec> options)
{
  options.push_back({"bundle", true});
  options.push_back({"component-manager", false});
  return options;
}

std::vector<OptionSpec> withSettings(std::vector<OptionSpec> options)
{
  options.push_back({"set", true});
  options.push_back({"preset", true});
  return withCommon(std::move(options));
}

std::string bundleOf(const Args& args)
{
  return args.value("bundle", defaultBundlePath());
}

Door doorOf(const Args& args)
{
  return args.has("component-manager") ? Door::ComponentManager : Door::AudioComponent;
}

// What the user asked the unit to be set to: a preset file, then parameter values over it.
struct Settings
{
  std::string preset;
  std::vector<std::string> assignments;
};

Settings settingsOf(const Args& args)
{
  return {args.value("preset"), args.values("set")};
}

// The preset first, then every value in order, as a host restores a saved state and then automates.
void applySettings(const UnitInstance& instance, Parameters& params, const Settings& settings)
{
  if (!settings.preset.empty())
  {
    const auto state = loadPreset(settings.preset, instance.description());
    restorePreset(instance.unit(), state.get(), settings.preset);
  }
  for (const auto& assignment : settings.assignments)
    params.assign(assignment);
}

// "GainL=6 FreqL=8": the parameters that differ from their defaults, for captions and reports.
std::string changedSettings(Parameters& params)
{
  std::string text;
  for (const auto& p : params.all())
  {
    const float v = params.value(p);
    if (v != p.defaultValue) text += (text.empty() ? "" : " ") + p.name + "=" + formatValue(v);
  }
  return text.empty() ? "default settings" : text;
}

std::string seconds(double s)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.2f s", s);
  return text;
}

std::string channelWord(std::size_t n)
{
  return n == 1 ? "mono" : n == 2 ? "stereo" : std::to_string(n) + " channels";
}

UInt32 blockSize(const Args& args)
{
  if (!args.has("block")) return Renderer::kDefaultBlock;
  const long n = parseInteger("--block", args.value("block"));
  if (n < 1 || n > static_cast<long>(Renderer::kMaxFramesPerSlice))
    throw HostError("--block " + args.value("block") + ": the block size must be 1 to " +
                    std::to_string(Renderer::kMaxFramesPerSlice) +
                    " frames (the maximum frames per slice tovrix sets)");
  return static_cast<UInt32>(n);
}

double sampleRateOption(const Args& args)
{
  if (!args.has("rate")) return kDefaultRate;
  const double rate = parseNumber("--rate", args.value("rate"));
  if (rate < 8000.0 || rate > 384000.0)
    throw HostError("--rate " + args.value("rate") + ": the sample rate must be 8000 to 384000 Hz");
  return rate;
}

// ---- info -----------------------------------------------------------------------------------

void runInfo(const Args& args)
{
  args.expectPositionals(0, 0, "no arguments");
  const UnitInstance instance(bundleOf(args), doorOf(args));
  const AudioUnit unit = instance.unit();
  const Parameters params(unit);
  const auto& d = instance.description();
  const std::string view = cocoaViewClass(unit);
  std::string presets;
  for (const auto& name : factoryPresetNames(unit))
    presets += (presets.empty() ? "\"" : ", \"") + name + "\"";

  std::printf("%s\n", instance.name().c_str());
  std::printf("  component   %s %s %s (type, subtype, manufacturer)\n",
              fourCharCode(d.componentType).c_str(), fourCharCode(d.componentSubType).c_str(),
              fourCharCode(d.componentManufacturer).c_str());
  std::printf("  version     %s\n", versionText(instance.version()).c_str());
  std::printf("  bundle      %s\n", instance.bundlePath().c_str());
  std::printf("  opened by   %s\n",
              doorText(instance.throughFactory() ? Door::AudioComponent : Door::ComponentManager));
  std::printf("  channels    %s\n", describeChannels(channelConfigurations(unit)).c_str());
  std::printf("  latency     %s\n", seconds(latencySeconds(unit)).c_str());
  std::printf("  tail        %s\n", seconds(tailSeconds(unit)).c_str());
  std::printf("  parameters  %zu (tovrix params lists them)\n", params.all().size());
  std::printf("  presets     %s\n", presets.empty() ? "none" : presets.c_str());
  std::printf("  editor      %s\n",
              view.empty() ? "none" : ("Cocoa view, factory class " + view).c_str());
}

// ---- params ---------------------------------------------------------------------------------

std::string unitName(const ParameterInfo& p)
{
  switch (p.unit)
  {
  case kAudioUnitParameterUnit_Indexed:
    return "indexed";
  case kAudioUnitParameterUnit_Boolean:
    return "on/off";
  case kAudioUnitParameterUnit_Decibels:
    return "dB";
  case kAudioUnitParameterUnit_Hertz:
    return "Hz";
  case kAudioUnitParameterUnit_CustomUnit:
    return p.unitName;
  default:
    return "generic";
  }
}

// The unit's display text, with what the step selects beside it where this host knows it.
std::string shownAs(const UnitInstance& instance, const Parameters& params, const ParameterInfo& p,
                    float value)
{
  const std::string label = stepLabel(instance.description(), p, value);
  return params.display(p, value) + (label.empty() ? "" : " (" + label + ")");
}

void printParameters(const UnitInstance& instance, Parameters& params)
{
  std::printf("%3s  %-10s %-8s %14s %8s %8s  %s\n", "id", "name", "kind", "range", "default",
              "value", "shown as");
  for (const auto& p : params.all())
  {
    const float v = params.value(p);
    const std::string range = formatValue(p.minValue) + " .. " + formatValue(p.maxValue);
    std::printf("%3u  %-10s %-8s %14s %8s %8s  %s%s\n", static_cast<unsigned>(p.id), p.name.c_str(),
                unitName(p).c_str(), range.c_str(), formatValue(p.defaultValue).c_str(),
                formatValue(v).c_str(), shownAs(instance, params, p, v).c_str(),
                v != p.defaultValue ? "  *" : "");
  }
}

void runParams(const Args& args)
{
  args.expectPositionals(0, 0, "no arguments");
  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  applySettings(instance, params, settingsOf(args));
  printParameters(instance, params);
}

// ---- render ---------------------------------------------------------------------------------

// The output format, with the way out when the container cannot hold the encoding.
int renderFormat(const std::string& outPath, const std::string& inPath, int inFormat, bool keep)
{
  const auto holds = [&](int encoding)
  {
    try
    {
      formatForPath(outPath, encoding);
      return true;
    }
    catch (const HostError&)
    {
      return false;
    }
  };
  // Every container holds 16-bit PCM: this refuses an unknown extension with its own message.
  formatForPath(outPath, SF_FORMAT_PCM_16);
  const int encoding = keep ? inFormat : SF_FORMAT_FLOAT;
  if (holds(encoding)) return formatForPath(outPath, encoding);
  const std::string way = !keep && holds(inFormat)
                              ? "add --keep-format to write " + inPath + "'s own " +
                                    describeEncoding(inFormat) + ", or write .wav or .aiff"
                              : "write .wav or .aiff";
  try
  {
    return formatForPath(outPath, encoding);
  }
  catch (const HostError& e)
  {
    throw HostError(std::string(e.what()) + " (" + way + ")");
  }
}

void runRender(const Args& args)
{
  args.expectPositionals(2, 2, "IN and OUT");
  const std::string inPath = args.positionals()[0];
  const std::string outPath = args.positionals()[1];
  const UInt32 block = blockSize(args);
  const Settings settings = settingsOf(args);
  checkDistinctFiles({inPath, settings.preset}, {outPath});

  AudioReader reader(inPath);
  const int outFormat = renderFormat(outPath, inPath, reader.format(), args.has("keep-format"));

  const UnitInstance instance(bundleOf(args), doorOf(args));
  const int channels = reader.channels();
  if (!acceptsChannels(instance.unit(), channels))
    throw HostError(inPath + " has " + std::to_string(channels) + " channels; the unit takes " +
                    describeChannels(channelConfigurations(instance.unit())));
  Parameters params(instance.unit());
  applySettings(instance, params, settings);

  // Block by block from IN through the unit into OUT: memory stays the same for any length.
  AtomicFile out(outPath);
  AudioWriter writer(out, reader.sampleRate(), channels, outFormat);
  Renderer renderer(instance.unit(), reader.sampleRate(), static_cast<UInt32>(channels));
  std::vector<float> in(std::size_t{block} * static_cast<std::size_t>(channels));
  std::vector<float> processed(in.size());
  std::uint64_t done = 0;
  {
    Progress progress("rendering", reader.frames(), stderr,
                      ::isatty(STDERR_FILENO) == 1 && reader.lengthKnown());
    while (const std::size_t got = reader.read(in.data(), block))
    {
      renderer.processInterleaved(in.data(), processed.data(), static_cast<UInt32>(got));
      writer.write(processed.data(), got);
      done += got;
      progress.update(done);
    }
  }
  writer.close();
  out.commit();
  std::printf("%s -> %s: %s, %.0f Hz, %s, %s; %s\n", inPath.c_str(), outPath.c_str(),
              channelWord(static_cast<std::size_t>(channels)).c_str(), reader.sampleRate(),
              seconds(static_cast<double>(done) / reader.sampleRate()).c_str(),
              describeFormat(outFormat).c_str(), changedSettings(params).c_str());
  if (const std::uint64_t clipped = writer.clippedSamples())
    std::fprintf(stderr,
                 "tovrix: warning: %llu sample%s beyond full scale clipped in %s (%s); lower the "
                 "gains, or leave out --keep-format for 32-bit float\n",
                 static_cast<unsigned long long>(clipped), clipped == 1 ? "" : "s", outPath.c_str(),
                 describeEncoding(outFormat).c_str());
}

// ---- preset ---------------------------------------------------------------------------------

// The name a saved preset gets: --name, else that of the preset file it starts from, else the
// unit's own (the name of its current factory preset).
std::string savedPresetName(const Args& args, const UnitInstance& instance,
                            CFPropertyListRef unitState)
{
  if (args.has("name")) return args.value("name");
  if (args.has("preset"))
    return presetName(loadPreset(args.value("preset"), instance.description()).get());
  return presetName(unitState);
}

void runPresetSave(const Args& args, const std::string& path)
{
  checkDistinctFiles({args.value("preset")}, {path});
  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  applySettings(instance, params, settingsOf(args));
  const auto unitState = copyClassInfo(instance.unit());
  const auto state =
      withPresetName(unitState.get(), savedPresetName(args, instance, unitState.get()));
  savePreset(path, state.get());
  std::printf("saved %s: preset \"%s\", %s\n", path.c_str(), presetName(state.get()).c_str(),
              changedSettings(params).c_str());
}

void runPresetShow(const Args& args, const std::string& path)
{
  if (args.has("set") || args.has("preset") || args.has("name"))
    throw UsageError("preset show: --set, --preset and --name belong to preset save");
  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  const auto state = loadPreset(path, instance.description());
  restorePreset(instance.unit(), state.get(), path);
  const auto& d = instance.description();
  std::printf("%s: Audio Unit preset \"%s\" for %s %s %s\n", path.c_str(),
              presetName(state.get()).c_str(), fourCharCode(d.componentType).c_str(),
              fourCharCode(d.componentSubType).c_str(),
              fourCharCode(d.componentManufacturer).c_str());
  printParameters(instance, params);
}

void runPreset(const Args& args)
{
  args.expectPositionals(2, 2, "save FILE or show FILE");
  const std::string& action = args.positionals()[0];
  if (action == "save") return runPresetSave(args, args.positionals()[1]);
  if (action == "show") return runPresetShow(args, args.positionals()[1]);
  throw UsageError("preset: unknown action \"" + action + "\" (save or show)");
}

// ---- response -------------------------------------------------------------------------------

struct MeasuredResponse
{
  std::string settings;
  std::vector<ResponsePoint> points;

  const ResponsePoint& peak() const
  {
    return *std::max_element(points.begin(), points.end(),
                             [](const ResponsePoint& a, const ResponsePoint& b)
                             { return a.db < b.db; });
  }
};

// A fresh instance, so no filter state from earlier audio colours the impulse response. The
// plot and the numbers are committed together, once both are complete.
MeasuredResponse measureAndPlot(const std::string& bundle, Door door, const Settings& settings,
                                double rate, const std::string& pngPath, const std::string& csvPath)
{
  checkDistinctFiles({settings.preset}, {pngPath, csvPath});
  const UnitInstance instance(bundle, door);
  Parameters params(instance.unit());
  applySettings(instance, params, settings);
  const Spectrum spectrum = measureResponse(instance.unit(), rate);

  MeasuredResponse r{changedSettings(params),
                     responsePoints(spectrum, kLowestFrequency, rate / 2, 96)};
  AtomicFile png(pngPath);
  std::optional<AtomicFile> csv;
  if (!csvPath.empty()) csv.emplace(csvPath);
  writeResponsePlot(png, r.points, rate, instance.name() + ": magnitude response", r.settings);
  if (csv) writeResponseCsv(*csv, responsePoints(spectrum, kLowestFrequency, rate / 2, 24));
  png.commit();
  if (csv) csv->commit();
  return r;
}

void runResponse(const Args& args)
{
  args.expectPositionals(1, 1, "OUT.png");
  const double rate = sampleRateOption(args);
  const std::string& out = args.positionals()[0];
  const std::string csv = args.value("csv");
  const MeasuredResponse r =
      measureAndPlot(bundleOf(args), doorOf(args), settingsOf(args), rate, out, csv);
  std::printf("%s: response at %.0f Hz, %s; highest %+.2f dB at %.0f Hz%s%s\n", out.c_str(), rate,
              r.settings.c_str(), r.peak().db, r.peak().frequency,
              csv.empty() ? "" : "; numbers in ", csv.c_str());
}

// ---- editor ---------------------------------------------------------------------------------

std::vector<MouseAction> mouseActions(const Args& args)
{
  std::vector<MouseAction> actions;
  for (const auto& [name, value] : args.inOrder())
  {
    if (name == "click")
    {
      const auto v = parseIntegerList("--click", value, 2);
      actions.push_back({v[0], v[1], 0, 0, false});
    }
    else if (name == "drag")
    {
      const auto v = parseIntegerList("--drag", value, 4);
      actions.push_back({v[0], v[1], v[2], v[3], true});
    }
  }
  return actions;
}

int scaleOption(const Args& args)
{
  const std::string text = args.value("scale", "1");
  if (text != "1" && text != "2") throw HostError("--scale " + text + ": the scale is 1 or 2");
  return text == "1" ? 1 : 2;
}

void runEditor(const Args& args)
{
  args.expectPositionals(1, 1, "OUT.png");
  const std::string& out = args.positionals()[0];
  const int scale = scaleOption(args);
  const auto actions = mouseActions(args);
  checkDistinctFiles({args.value("preset")}, {out});

  const UnitInstance instance(bundleOf(args), doorOf(args));
  Parameters params(instance.unit());
  applySettings(instance, params, settingsOf(args));
  std::vector<float> before;
  for (const auto& p : params.all())
    before.push_back(params.value(p));

  const EditorPicture picture = showEditor(instance.unit(), scale, actions, out);
  std::printf("%s: the editor at scale %d, %dx%d pixels\n", out.c_str(), scale, picture.width,
              picture.height);
  // Events go to editor pixels; one that starts outside the editor reaches no control.
  const int width = picture.width / scale;
  const int height = picture.height / scale;
  for (const auto& a : actions)
    if (a.x < 0 || a.y < 0 || a.x >= width || a.y >= height)
      std::printf("  --%s %d,%d is outside the editor (0..%d, 0..%d): nothing there to %s\n",
                  a.drag ? "drag" : "click", a.x, a.y, width - 1, height - 1,
                  a.drag ? "drag" : "click");
  bool changed = false;
  for (std::size_t i = 0; i < params.all().size(); ++i)
  {
    const auto& p = params.all()[i];
    const float now = params.value(p);
    if (now == before[i]) continue;
    std::printf("  %-10s %s -> %s  (shown as %s)\n", p.name.c_str(), formatValue(before[i]).c_str(),
                formatValue(now).c_str(), shownAs(instance, params, p, now).c_str());
    changed = true;
  }
  if (!actions.empty() && !changed) std::printf("  no parameter changed\n");
}

// ---- validate -------------------------------------------------------------------------------

void runValidate(const Args& args)
{
  args.expectPositionals(0, 0, "no arguments");
  std::uint64_t seed = std::random_device{}();
  if (args.has("seed"))
  {
    const long n = parseInteger("--seed", args.value("seed"));
    if (n < 0) throw UsageError("--seed " + args.value("seed") + ": the seed is 0 or more");
    seed = static_cast<std::uint64_t>(n);
  }
  if (!validateBundle(bundleOf(args), doorOf(args), seed, args.value("only"), stdout))
    throw HostError("validation failed");
}

// ---- demo -----------------------------------------------------------------------------------

// The built-in setting: a low boost above a gentle low cut, a narrow mid dip, an airy top.
const std::vector<std::string> kDemoSettings = {"GainL=6", "FreqL=8", "LCut=4",  "GainM=-5",
                                                "FreqM=6", "Miq=0",   "GainH=4", "FreqH=3"};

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

// ---- the command table and help ---------------------------------------------------------------

std::vector<Command> commands()
{
  return {
      {"info", "info", "describe the component: name, version, channels, latency, tail",
       "Loads the component and prints what it reports about itself through its properties.\n", "",
       withCommon({}), runInfo},
      {"params", "params [--set NAME=VALUE]... [--preset FILE]",
       "list every parameter with range, default, value and display text",
       "Lists the parameters as the unit reports them (ParameterList, ParameterInfo and\n"
       "ParameterStringFromValue), after the given settings; values that differ from their\n"
       "defaults are marked with *.\n",
       "", withSettings({}), runParams},
      {"render", "render IN OUT [--set NAME=VALUE]... [--preset FILE] [--block N] [--keep-format]",
       "process an audio file (WAV, AIFF or FLAC; mono or stereo)",
       "Reads IN at its own sample rate, feeds it to the unit through a render callback in\n"
       "blocks of N frames and writes OUT, its type chosen by the extension (.wav, .aif, .aiff\n"
       "or .flac), a block at a time. IN may be - (or /dev/stdin) for a pipe. A file shorter\n"
       "than its header says is refused. OUT is never one of the inputs; an OUT that is a\n"
       "device or FIFO is written directly. A progress bar is shown while stderr is a terminal.\n",
       "  --block N          frames per render call, 1 to 4096 (default 512)\n"
       "  --keep-format      write OUT in IN's sample encoding instead of 32-bit float\n",
       withSettings({{"block", true}, {"keep-format", false}}), runRender},
      {"preset",
       "preset save FILE [--name TEXT] [--set NAME=VALUE]... [--preset FILE]\n"
       "   or: tovrix preset show FILE",
       "write or read an .aupreset file (the unit's ClassInfo state)",
       "save writes the unit's class-info state, after the given settings, as an XML property\n"
       "list: the .aupreset layout Audio Unit hosts use. show checks FILE, restores it into\n"
       "the unit and lists its name and the parameters it sets.\n",
       "  --name TEXT        the preset's name, up to 63 bytes (save; default: the name of the\n"
       "                     --preset file, else the unit's current preset's)\n",
       withSettings({{"name", true}}), runPreset},
      {"response", "response OUT.png [--set NAME=VALUE]... [--preset FILE] [--rate R] [--csv FILE]",
       "measure the magnitude response and plot it",
       "Sends a small impulse through the unit's real render path, takes the spectrum of what\n"
       "comes out with an FFT and plots it on a log frequency axis from 10 Hz to half the\n"
       "sample rate, with a labelled dB grid.\n",
       "  --rate R           sample rate in Hz, 8000 to 384000 (default 48000)\n"
       "  --csv FILE         also write the measured points as frequency_hz,magnitude_db\n",
       withSettings({{"rate", true}, {"csv", true}}), runResponse},
      {"editor",
       "editor OUT.png [--scale 1|2] [--click X,Y]... [--drag X,Y,DX,DY]...\n"
       "                     [--set NAME=VALUE]... [--preset FILE]",
       "open the editor, replay mouse events and save a picture of it",
       "Opens the editor through the CocoaUI property and its view factory, puts the view in a\n"
       "window, replays the mouse events in the order given (editor pixels, y downwards),\n"
       "lets the redraw timer run and writes the window's pixels. Prints the parameters the\n"
       "events changed.\n",
       "  --scale 1|2        the window's backing scale (default 1)\n"
       "  --click X,Y        a click at X,Y (repeatable)\n"
       "  --drag X,Y,DX,DY   press at X,Y, move by DX,DY, release (repeatable)\n",
       withSettings({{"scale", true}, {"click", true}, {"drag", true}}), runEditor},
      {"validate", "validate [--seed N] [--only TEXT]",
       "run the conformance checks a strict plug-in validator runs",
       "Drives the unit only through the Audio Unit API and its view factory: opening and\n"
       "closing, its identity, every property on every scope and element, channel\n"
       "configurations, parameters, rendering at six sample rates and seven block sizes,\n"
       "automation, bypass, saved state and presets, and the editor. Prints each test and a\n"
       "summary; exits with 1 when a test fails.\n",
       "  --seed N           seed of the random values (default: a new one, printed)\n"
       "  --only TEXT        run only the tests whose names contain TEXT, such as \"state:\"\n",
       withCommon({{"seed", true}, {"only", true}}), runValidate},
      {"demo", "demo [--out DIR]", "render a test signal, plot its response and the editor",
       "Runs a built-in test signal (noise, then a sweep) through a built-in setting and writes\n"
       "DIR/demo.wav, DIR/demo-response.png and DIR/demo-editor.png.\n",
       "  --out DIR          where to write the files (default out)\n", withCommon({{"out", true}}),
       runDemo},
  };
}

void printMainHelp()
{
  std::printf("tovrix: a command-line Audio Unit host for the TOVRIX equalizer\n\n"
              "Usage: tovrix [--bundle PATH] COMMAND [ARGS...]\n\n"
              "Commands:\n");
  for (const auto& c : commands())
    std::printf("  %-10s %s\n", c.name, c.summary);
  std::printf("\nOptions:\n%s  --version          show the version of tovrix\n\n"
              "'tovrix COMMAND --help' explains one command. Start with 'tovrix demo'.\n",
              kCommonHelp);
}

void printCommandHelp(const Command& c)
{
  std::printf("Usage: tovrix %s\n\n%s\nOptions:\n%s", c.synopsis, c.details, c.optionHelp);
  for (const auto& o : c.options)
    if (o.name == "set") std::printf("%s", kSettingsHelp);
  std::printf("%s", kCommonHelp);
}

int run(const std::vector<std::string>& argv)
{
  // Options before the command: --bundle (handed on to it), --help, --version.
  std::vector<std::string> leading;
  std::size_t i = 0;
  for (; i < argv.size() && !argv[i].empty() && argv[i][0] == '-'; ++i)
  {
    if (argv[i] == "--version")
    {
      std::printf("tovrix %s\n", TOVRIX_HOST_VERSION);
      return 0;
    }
    leading.push_back(argv[i]);
    if (argv[i] == "--bundle" && i + 1 < argv.size()) leading.push_back(argv[++i]);
  }
  const Args global("tovrix", leading, withCommon({}));
  if (i == argv.size())
  {
    printMainHelp();
    return global.has("help") ? 0 : 2;
  }
  if (argv[i] == "help")
  {
    printMainHelp();
    return 0;
  }

  for (const auto& c : commands())
  {
    if (argv[i] != c.name) continue;
    std::vector<std::string> rest(leading);
    rest.insert(rest.end(), argv.begin() + static_cast<long>(i) + 1, argv.end());
    const Args args(c.name, rest, c.options);
    if (args.has("help"))
    {
      printCommandHelp(c);
      return 0;
    }
    c.run(args);
    return 0;
  }
  throw UsageError("unknown command \"" + argv[i] + "\" (tovrix --help lists them)");
}

} // namespace

// What went to standard output must have arrived: a full disk or a closed pipe is an error.
int checkedStandardOutput(int status)
{
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "tovrix: cannot write standard output: %s\n", std::strerror(errno));
  return status == 0 ? 1 : status;
}

int main(int argc, char** argv)
{
  removeTemporaryFilesOnSignals();
  try
  {
    return checkedStandardOutput(run(std::vector<std::string>(argv + 1, argv + argc)));
  }
  catch (const UsageError& e)
  {
    std::fprintf(stderr, "tovrix: %s\n", e.what());
    return 2;
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "tovrix: %s\n", e.what());
    return 1;
  }
}

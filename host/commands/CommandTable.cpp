/*
 * Holds what the command line knows about its commands and prints the help from it. Each row ties
 * a command's name and help texts to the options it accepts and the function that runs it, so that
 * the list of commands and the help of a single one come from the same data. A new command needs a
 * row here and a run function declared in Commands.h; both help printers then show it without a
 * change.
 */
#include "CommandTable.h"

#include "Commands.h"
#include "CommonOptions.h"

#include <cstdio>

namespace tovrix::host::cli
{

// Builds the table afresh on each call and returns it by value, so a caller that keeps a reference
// to a row has to keep the vector too.
std::vector<Command> commands()
{
  // The fields follow the order of Command. An option's flag tells whether it takes a value:
  // "block" does (--block 512), "keep-format" does not. Commands that accept parameter settings
  // wrap their own options in withSettings, the others in withCommon. The help texts are written
  // by hand beside the options, so an option added, renamed or given another range or default
  // needs its text changed as well. The preset row also puts its second usage line into the
  // synopsis, complete with the program's name, because printCommandHelp writes "Usage: tovrix"
  // just once.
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
  // Names are padded to ten columns so that the summaries line up. The longest now, "response" and
  // "validate", have eight letters; one of more than ten would push its summary to the right.
  for (const auto& c : commands())
    std::printf("  %-10s %s\n", c.name, c.summary);
  // The shared options go in as an argument and --version follows directly on them, so kCommonHelp
  // has to end with a newline for --version to start its own line. It is listed here and not in
  // the help of single commands.
  std::printf("\nOptions:\n%s  --version          show the version of tovrix\n\n"
              "'tovrix COMMAND --help' explains one command. Start with 'tovrix demo'.\n",
              kCommonHelp);
}

// Prints from the specific to the general: usage, description, the command's own options, those
// for settings, then the common ones.
void printCommandHelp(const Command& c)
{
  // The texts are arguments and not part of the format, so a percent sign in one would print as it
  // is. An empty optionHelp, as for info and params, adds nothing, and the shared options then
  // follow the heading directly.
  std::printf("Usage: tovrix %s\n\n%s\nOptions:\n%s", c.synopsis, c.details, c.optionHelp);
  // Goes by the options a command accepts and not by its name, so a command that gains or loses
  // "set" gains or loses this section with it. It relies on "set" being listed once, as the text
  // is printed for each match.
  for (const auto& o : c.options)
    if (o.name == "set") std::printf("%s", kSettingsHelp);
  std::printf("%s", kCommonHelp);
}

} // namespace tovrix::host::cli

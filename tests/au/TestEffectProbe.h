#pragma once

// What the test effect records of the calls it receives, for the tests to read. The bundle
// exports AUTest_Probe(storage) to reach an instance's probe.

#include <atomic>
#include <string>
#include <vector>

#include "core/IEffectStructs.h"

// Calls the plug-in's own code makes on its adapter (musical time, editor changes), made inside
// the bundle on the test's behalf; each takes the instance storage.
struct TestEffectCalls
{
  double (*getTempo)(void* storage);
  int (*getSamplePos)(void* storage);
  void (*getTimeSig)(void* storage, int* numerator, int* denominator);
  void (*getTime)(void* storage, ITimeInfo* info);
  void (*beginGesture)(void* storage, int paramIdx);
  void (*editorChange)(void* storage, int paramIdx, double normalized);
  void (*endGesture)(void* storage, int paramIdx);
  void (*programChanged)(void* storage);
  int (*nPresets)(void* storage);
};

struct TestEffectProbe
{
  TestEffectCalls calls;

  // Main-thread hooks in call order: "R" Reset, "A1"/"A0" OnActivate, "P<idx>" OnParamChange,
  // "M<status>,<data1>,<data2>@<offset>" MIDI, "X<size>" SysEx, "H<host>:<hex version>" host
  // identified.
  std::string log;

  // Normalized values pushed into the editor's controls, by parameter.
  struct GuiValue
  {
    int paramIdx;
    double value;
  };
  std::vector<GuiValue> guiValues;

  // Set by a test: the next Reset throws std::bad_alloc, as an allocation failing in a hook would.
  std::atomic<bool> throwOnReset{false};

  // Audio thread.
  std::atomic<int> processCalls{0};
  std::atomic<int> lastFrames{0};
  // Bit i: channel i was connected at the last processing call.
  std::atomic<unsigned> inputsConnected{0};
  std::atomic<unsigned> outputsConnected{0};
};

using TestEffectProbeFn = TestEffectProbe* (*)(void* storage);

#pragma once
// What the tests know of the view layer's test plug-in (MacTestEffect.cpp): its parameters and
// its editor's layout, in editor pixels.

#include "graphics/IGraphicsStructs.h"

enum EMacTestParams
{
  kMacTestLevel = 0, // double 0..10 dB, step 0.01, default 5
  kMacTestShape = 1, // enum "Sine", "Square", "Saw", default "Sine"
  kMacTestSteps = 2, // int 0..100, default 3
  kMacTestNumParams
};

inline constexpr int kMacTestWidth = 120;
inline constexpr int kMacTestHeight = 100;
inline const IRECT kMacTestKnob(0, 0, 50, 50);
inline const IRECT kMacTestLevelCaption(70, 0, 120, 15);
inline const IRECT kMacTestShapeCaption(70, 15, 120, 30);
inline const IRECT kMacTestStepsCaption(70, 30, 120, 45);

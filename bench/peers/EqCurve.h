// The one curve every plug-in is set to, and its translation into each plug-in's controls:
// three peaking bands with gain, a high-pass and a low-pass, at frequencies TOVRIX's step
// tables offer (each with the step index that gives it).
#pragma once

#include "AuEffect.h"
#include "Lv2Effect.h"

#include <array>
#include <vector>

struct SteppedFrequency
{
  double hz;
  int tovrixStep;
};

struct PeakingBand
{
  SteppedFrequency frequency;
  double gainDb;
};

struct EqCurve
{
  std::array<PeakingBand, 3> bands; // low, mid, high
  double bandQ;                     // TOVRIX's wide setting of its width switches
  SteppedFrequency highPass;
  SteppedFrequency lowPass;
  double cutQ; // TOVRIX's cuts are second order with this Q
};

inline constexpr EqCurve kComparableCurve{
    {{{{220.0, 4}, +6.0}, {{1000.0, 6}, -6.0}, {{5000.0, 6}, +6.0}}},
    1.4,
    {80.0, 4},
    {15000.0, 1},
    1.0};

// TOVRIX's parameters: band gains and step indexes, the wide width switches, bypass off.
std::vector<AuParameter> TovrixParameters(const EqCurve& curve);

// The same parameters as TOVRIX.lv2's controls, whose symbols are the parameter names.
std::vector<Lv2Control> TovrixLv2Controls(const EqCurve& curve);

// x42-eq (fil4): three of its four parametric sections, its high-pass and low-pass; the
// shelves and the fourth section off.
std::vector<Lv2Control> X42Controls(const EqCurve& curve);

// LSP Parametric Equalizer x16 Stereo: IIR mode, bilinear-transform (RLC BT) filters of slope
// x1: a hi-pass, three bells and a lo-pass in its first five filters, the rest off.
std::vector<Lv2Control> LspControls(const EqCurve& curve);

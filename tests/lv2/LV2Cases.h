#pragma once

// What the LV2 suites share: the plug-ins' URIs and a setting that moves every band.
#include "AUReference.h"
#include "LV2TestHost.h"

#include <string>
#include <vector>

inline const std::string kMono = "urn:palisadesignals:tovrix:mono";
inline const std::string kStereo = "urn:palisadesignals:tovrix:stereo";

// Nine parameters away from their defaults, by control port symbol.
inline const std::vector<AUSetting> kSettings = {{"GainL", 6.5f}, {"FreqL", 3}, {"GainM", -4.25f},
                                                 {"FreqM", 7},    {"GainH", 9}, {"FreqH", 2},
                                                 {"LCut", 2},     {"HCut", 3},  {"Miq", 0}};

// Puts each setting on the instance's control port of that symbol.
inline void Apply(LV2TestInstance& plug, const std::vector<AUSetting>& settings)
{
  for (const AUSetting& s : settings)
    plug.Control(s.name.c_str()) = s.value;
}

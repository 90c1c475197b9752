/*
 * Recognizes a host from free text and formats host names and packed versions. LookUpHost
 * lower-cases the name and tries a table of keys in order; GetHostNameStr goes the other way,
 * indexing a second table by EHost value. The decimal and text forms of a version both unpack it
 * through GetVersionParts, so they agree on its fields.
 */
#include "core/Hosts.h"

#include "core/Log.h"
#include "core/TextField.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

namespace
{
// Searched in this order: the first key found wins ("live" before "logic", "cubase" before
// "nuendo").
constexpr std::pair<const char*, EHost> kHostKeys[] = {
    {"cubase", kHostCubase},
    {"reaper", kHostReaper},
    {"nuendo", kHostNuendo},
    {"cakewalk", kHostSonar},
    {"samplitude", kHostSamplitude},
    {"fruity", kHostFL},
    {"live", kHostLive},
    {"melodyne", kHostMelodyne},
    {"vstmanlib", kHostVSTScanner},
    {"aulab", kHostAULab},
    {"garageband", kHostGarageBand},
    {"forte", kHostForte},
    {"chainer", kHostChainer},
    {"audition", kHostAudition},
    {"orion", kHostOrion},
    {"sawstudio", kHostSAWStudio},
    {"logic", kHostLogic},
    {"digital", kHostDigitalPerformer},
    {"audiomulch", kHostAudioMulch},
    {"presonus", kHostStudioOne},
    {"vst3plugintesthost", kHostVST3TestHost},
    {"protools", kHostProTools},
    {"ardour", kHostArdour},
    {"openmpt", kHostOpenMPT},
    {"renoise", kHostRenoise},
    {"standalone", kHostStandalone},
};

// Display names by EHost value; null where the value has no name of its own.
constexpr const char* kHostNames[] = {
    "Unknown",    "Reaper",     "ProTools",   "Cubase",
    "Nuendo",     "Sonar",      "Vegas",      "FLStudio",
    "Samplitude", "Live",       nullptr,      nullptr,
    nullptr,      "VSTScanner", "AULab",      "Forte",
    "Chainer",    "Audition",   "Orion",      nullptr,
    "SAWStudio",  "Logic",      "GarageBand", "DigitalPerformer",
    "Standalone", "AudioMulch", "StudioOne",  "VST3PluginTestHost",
    "Ardour",     "Renoise",    "OpenMPT",
};
// Stops the build when a name is added or dropped without its enum value. A host added after
// kHostOpenMPT needs a name in the table and its own value in this assert.
static_assert(std::size(kHostNames) == kHostOpenMPT + 1);
} // namespace

EHost LookUpHost(const char* hostName)
{
  // No key is longer than 18 characters, so the first 263 are enough to examine.
  char lower[264];
  ToLower(lower, hostName, sizeof(lower));
  for (const auto& [key, host] : kHostKeys)
  {
    // A key may stand anywhere in the name: "Digital Performer" is found by "digital".
    if (std::strstr(lower, key)) return host;
  }
  return kHostUnknown;
}

void GetHostNameStr(EHost host, char* out)
{
  // The range tests come first so that kHostUninit, which is -1, never indexes the table.
  // kHostMelodyne is in range but has a null entry, so it shows as "Unknown".
  const bool named =
      host >= 0 && host < static_cast<int>(std::size(kHostNames)) && kHostNames[host];
  CopyText(out, MAX_HOST_NAME_LEN, named ? kHostNames[host] : "Unknown");
}

void GetVersionParts(int version, int* pMajor, int* pMinor, int* pBugFix)
{
  // Unsigned, so the shift below brings in zeros and a major of 0x8000 or more stays positive.
  const unsigned v = static_cast<unsigned>(version);
  *pMajor = static_cast<int>(v >> 16);
  *pMinor = static_cast<int>((v >> 8) & 0xFF);
  *pBugFix = static_cast<int>(v & 0xFF);
}

int GetDecimalVersion(int version)
{
  int major, minor, bugFix;
  GetVersionParts(version, &major, &minor, &bugFix);
  // 0x10203 gives 10203. Minor and bug-fix get two decimal digits each, so results stay distinct
  // while both are below 100.
  return major * 10000 + minor * 100 + bugFix;
}

void GetVersionStr(int version, char* out)
{
  int major, minor, bugFix;
  GetVersionParts(version, &major, &minor, &bugFix);
  // The longest text, "v65535.255.255", takes 15 bytes with its terminator.
  std::snprintf(out, MAX_VERSION_STR_LEN, "v%d.%d.%d", major, minor, bugFix);
}

#pragma once

// Host applications the core recognizes by name. kHostUninit: not yet identified;
// kHostUnknown: identified as none of these.
enum EHost : int
{
  kHostUninit = -1,
  kHostUnknown = 0,
  kHostReaper,
  kHostProTools,
  kHostCubase,
  kHostNuendo,
  kHostSonar,
  kHostVegas,
  kHostFL,
  kHostSamplitude,
  kHostLive,
  kHostUnnamed10,
  kHostUnnamed11,
  kHostMelodyne,
  kHostVSTScanner,
  kHostAULab,
  kHostForte,
  kHostChainer,
  kHostAudition,
  kHostOrion,
  kHostUnnamed19,
  kHostSAWStudio,
  kHostLogic,
  kHostGarageBand,
  kHostDigitalPerformer,
  kHostStandalone,
  kHostAudioMulch,
  kHostStudioOne,
  kHostVST3TestHost,
  kHostArdour,
  kHostRenoise,
  kHostOpenMPT
};

// Room GetHostNameStr needs, terminator included.
constexpr int MAX_HOST_NAME_LEN = 19;

// Finds the first known key (in a fixed order that settles overlaps) anywhere in the
// lower-cased name; kHostUnknown when none is found or the name is empty or null.
EHost LookUpHost(const char* hostName);
// Writes the host's display name, "Unknown" for any value without one; out holds
// MAX_HOST_NAME_LEN bytes.
void GetHostNameStr(EHost host, char* out);

// Versions pack into one 32-bit integer: major in bits 16..31 (unsigned), minor in bits 8..15,
// bug-fix in bits 0..7; 0x10000 is 1.0.0.
constexpr int MAX_VERSION_STR_LEN = 16;

void GetVersionParts(int version, int* pMajor, int* pMinor, int* pBugFix);
// major * 10000 + minor * 100 + bug-fix.
int GetDecimalVersion(int version);
// Writes "v<major>.<minor>.<bug-fix>"; out holds MAX_VERSION_STR_LEN bytes.
void GetVersionStr(int version, char* out);

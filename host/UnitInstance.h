#pragma once

#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include <string>

namespace tovrix::host
{

// The TOVRIX.component used when no other bundle is named: the one installed beside this program
// when it is an installed tovrix, else the one built with it.
std::string defaultBundlePath();

// 'Tvx1' as text; characters outside printable ASCII shown as '?'.
std::string fourCharCode(OSType code);

// One open instance of the effect in a component bundle: the bundle is registered with the
// Component Manager, its effect component found by description and opened; the instance is
// closed with its owner.
class UnitInstance
{
public:
  explicit UnitInstance(const std::string& bundlePath);
  ~UnitInstance();
  UnitInstance(const UnitInstance&) = delete;
  UnitInstance& operator=(const UnitInstance&) = delete;

  AudioUnit unit() const { return mInstance; }
  const ComponentDescription& description() const { return mDescription; }
  // The registered name, such as "PalisadeSignals: TOVRIX".
  const std::string& name() const { return mName; }
  // The packed version the instance reports (0x00010000 is 1.0.0).
  UInt32 version() const;
  const std::string& bundlePath() const { return mBundlePath; }

private:
  ComponentInstance mInstance = nullptr;
  ComponentDescription mDescription{};
  std::string mName;
  std::string mBundlePath;
};

// "1.0.0" from a packed 0xMMMMmmbb version.
std::string versionText(UInt32 version);

} // namespace tovrix::host

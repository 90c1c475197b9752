#pragma once

#include <AudioUnit/AudioUnit.h>
#include <CoreServices/CoreServices.h>

#include <string>

namespace tovrix::host
{

// 'Tvx1' as text; characters outside printable ASCII shown as '?'.
std::string fourCharCode(OSType code);

// How a host reaches a unit: the AudioComponent calls, which go through the factory function the
// bundle's AudioComponents entry names (every macOS since 10.7), or the Component Manager and
// the entry point it registers (older hosts; not on Apple silicon).
enum class Door
{
  AudioComponent,
  ComponentManager
};

// How reports name a door.
const char* doorText(Door door);

// One open instance of the effect in a component bundle: the bundle is registered, its effect
// component found by description and opened through the door; the instance is closed with its
// owner.
class UnitInstance
{
public:
  explicit UnitInstance(const std::string& bundlePath, Door door = Door::AudioComponent);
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
  Door door() const { return mDoor; }
  // Made by the factory function of an AudioComponents entry (through the AudioComponent door
  // a component registered for the Component Manager alone opens through its entry point).
  bool throughFactory() const { return mThroughFactory; }

private:
  void openComponent();
  void openAudioComponent();

  Door mDoor;
  bool mThroughFactory = false;
  ComponentInstance mInstance = nullptr;
  ComponentDescription mDescription{};
  std::string mName;
  std::string mBundlePath;
};

// "1.0.0" from a packed 0xMMMMmmbb version.
std::string versionText(UInt32 version);

} // namespace tovrix::host

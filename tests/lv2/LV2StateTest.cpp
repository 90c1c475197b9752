// TOVRIX.lv2's state through lilv and through the state interface itself: the base's state
// chunk saved and restored whole, anything else refused with nothing changed, presets.
#include "AUReference.h"
#include "LV2TestHost.h"

#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <unistd.h>

namespace
{
const std::string kStereo = "urn:palisadesignals:tovrix:stereo";
const char* const kStateKey = "urn:palisadesignals:tovrix:state";

// The values are exact in binary, so a port's float widened to double has the same bytes as the
// literal in the expected chunk. Something like 6.1 would not: 6.1f as a double differs from 6.1.
const std::vector<AUSetting> kSettings = {{"GainL", 6.5f}, {"FreqL", 3}, {"GainM", -4.25f},
                                          {"FreqM", 7},    {"GainH", 9}, {"FreqH", 2},
                                          {"LCut", 2},     {"HCut", 3},  {"Miq", 0}};

// One stored property, as the state interface hands it over.
struct StoredProperty
{
  uint32_t key = 0;
  uint32_t type = 0;
  uint32_t flags = 0;
  std::vector<unsigned char> bytes;
  // When false, Retrieve answers as a host that has no such property, whatever the other fields
  // hold.
  bool present = true;
};

// The handle is the StoredProperty to fill. The bytes are copied because the plug-in's pointer
// need not outlive the call. There is room for one property: a second store would replace the
// first.
LV2_State_Status Store(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                       uint32_t type, uint32_t flags)
{
  auto* p = static_cast<StoredProperty*>(handle);
  p->key = key;
  p->type = type;
  p->flags = flags;
  p->bytes.assign(static_cast<const unsigned char*>(value),
                  static_cast<const unsigned char*>(value) + size);
  return LV2_STATE_SUCCESS;
}

// The counterpart of Store. A missing property or a different key gives null and leaves the out
// parameters untouched. The returned pointer refers into the vector, so the property must stay
// alive and unchanged while the plug-in reads it.
const void* Retrieve(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                     uint32_t* flags)
{
  auto* p = static_cast<StoredProperty*>(handle);
  if (!p->present || key != p->key) return nullptr;
  *size = p->bytes.size();
  *type = p->type;
  *flags = p->flags;
  return p->bytes.data();
}

// The port getter and setter a host hands lilv: the values are the instance's port buffers.
struct PortAccess
{
  LV2TestInstance& plug;
  LV2_URID floatType;
};

// `data` is a PortAccess. The address of the live port buffer is returned, not a copy, so the
// instance has to outlive its use.
const void* GetPortValue(const char* symbol, void* data, uint32_t* size, uint32_t* type)
{
  auto* access = static_cast<PortAccess*>(data);
  *size = sizeof(float);
  *type = access->floatType;
  return &access->plug.Control(symbol);
}

// Here `data` is the LV2TestInstance itself, not a PortAccess as in GetPortValue; mixing them up
// would still compile, since both arrive as void pointers. Values that are not the size of a float
// are ignored, and the type is not checked.
void SetPortValue(const char* symbol, void* data, const void* value, uint32_t size, uint32_t)
{
  if (size == sizeof(float))
    static_cast<LV2TestInstance*>(data)->Control(symbol) = *static_cast<const float*>(value);
}

// The layout of the state chunk: raw doubles in the machine's byte order, without header or count.
// Twelve values give 96 bytes.
std::vector<unsigned char> Doubles(std::initializer_list<double> values)
{
  std::vector<unsigned char> bytes(values.size() * sizeof(double));
  std::memcpy(bytes.data(), std::data(values), bytes.size());
  return bytes;
}

class LV2State : public ::testing::Test
{
protected:
  LV2TestWorld mWorld{TOVRIX_LV2_BUNDLE_PATH};
  // Initialised from mWorld, so it must stay declared after it.
  const LilvPlugin* mPlugin = mWorld.Plugin(kStereo);
  std::vector<std::vector<float>> mIn = Noise(2, 4096);

  static const LV2_State_Interface* Interface(LV2TestInstance& plug)
  {
    return static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(plug.Instance(), LV2_STATE__interface));
  }
  // A failed save is recorded, but the property is returned all the same, possibly empty.
  StoredProperty Save(LV2TestInstance& plug)
  {
    StoredProperty p;
    EXPECT_EQ(
        Interface(plug)->save(lilv_instance_get_handle(plug.Instance()), Store, &p, 0, nullptr),
        LV2_STATE_SUCCESS);
    return p;
  }
  // Returns the status instead of checking it, because some tests expect a refusal. The property
  // is not const because it travels to Retrieve as a plain void pointer.
  LV2_State_Status Restore(LV2TestInstance& plug, StoredProperty& p)
  {
    return Interface(plug)->restore(lilv_instance_get_handle(plug.Instance()), Retrieve, &p, 0,
                                    nullptr);
  }
  // Writes the port buffers only. The plug-in is not called, which lets the tests place this
  // before or after a run, a save or a restore.
  static void Set(LV2TestInstance& plug)
  {
    for (const AUSetting& s : kSettings)
      plug.Control(s.name.c_str()) = s.value;
  }
  // The short run lets the plug-in read the ports, so that the settings are applied and not just
  // waiting in the buffers.
  void Settle(LV2TestInstance& plug)
  {
    Set(plug);
    plug.Run(64);
  }
};

TEST_F(LV2State, SavesTheParameterChunk)
{
  LV2TestInstance plug(mWorld, mPlugin, 48000.0);
  Settle(plug);
  const StoredProperty p = Save(plug);
  EXPECT_STREQ(mWorld.Unmap(p.key), kStateKey);
  EXPECT_STREQ(mWorld.Unmap(p.type), LV2_ATOM__Chunk);
  EXPECT_TRUE(p.flags & LV2_STATE_IS_POD);
  // One double per parameter in index order, exactly as the component's class-info data.
  EXPECT_EQ(p.bytes, Doubles({6.5, 3, -4.25, 7, 9, 2, 2, 3, 0, 1, 0, 1}));
}

TEST_F(LV2State, RoundTripThroughLilvSoundsTheSame)
{
  // The process id keeps test processes running side by side out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tovrix-lv2-state-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  {
    LV2TestInstance plug(mWorld, mPlugin, 48000.0);
    Settle(plug);
    PortAccess access{plug, mWorld.Map(LV2_ATOM__Float)};
    // Collects both parts of the state: the plug-in's own chunk through its state interface, and
    // the port values through GetPortValue.
    LilvState* state = lilv_state_new_from_instance(
        mPlugin, plug.Instance(), mWorld.MapFeature(), nullptr, nullptr, nullptr, nullptr,
        GetPortValue, &access, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(lilv_state_save(mWorld.World(), mWorld.MapFeature(), mWorld.UnmapFeature(), state,
                              nullptr, dir.c_str(), "state.ttl"),
              0);
    lilv_state_free(state);
  }
  // A new instance takes the plug-in's state and the port values saved with it, as hosts restore.
  LV2TestInstance reopened(mWorld, mPlugin, 48000.0);
  LilvState* loaded = lilv_state_new_from_file(mWorld.World(), mWorld.MapFeature(), nullptr,
                                               (dir / "state.ttl").c_str());
  ASSERT_NE(loaded, nullptr);
  // Passes the instance itself, as SetPortValue expects. Both parts come back here, the chunk into
  // the plug-in and the values into the port buffers.
  lilv_state_restore(loaded, reopened.Instance(), SetPortValue, &reopened, 0, nullptr);
  lilv_state_free(loaded);
  std::vector<std::vector<float>> out;
  reopened.Process(mIn, out, 1024);
  EXPECT_EQ(out, RenderThroughAU(mIn, 48000.0, kSettings));
  std::filesystem::remove_all(dir);
}

TEST_F(LV2State, RefusesDamagedOrForeignStateAndChangesNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char* what;
    LV2_State_Status expected;
    std::function<void(StoredProperty&)> damage;
  };
  // The first three cases damage what surrounds the chunk and have their own status codes. The
  // others damage the content: 96 bytes become 95, 104 or 0, or one value of the twelve is
  // unusable.
  const Case cases[] = {
      {"missing", LV2_STATE_ERR_NO_PROPERTY, [](StoredProperty& p) { p.present = false; }},
      {"another key", LV2_STATE_ERR_NO_PROPERTY, [](StoredProperty& p) { p.key += 1000; }},
      {"another type", LV2_STATE_ERR_BAD_TYPE,
       [this](StoredProperty& p) { p.type = mWorld.Map(LV2_ATOM__String); }},
      {"one byte short", LV2_STATE_ERR_UNKNOWN, [](StoredProperty& p) { p.bytes.pop_back(); }},
      {"one value long", LV2_STATE_ERR_UNKNOWN,
       [](StoredProperty& p) { p.bytes.resize(p.bytes.size() + 8, 0); }},
      {"empty", LV2_STATE_ERR_UNKNOWN, [](StoredProperty& p) { p.bytes.clear(); }},
      {"NaN", LV2_STATE_ERR_UNKNOWN,
       [&](StoredProperty& p) {
         // Only GainM, the third value, is NaN, so the refusal can be laid to it.
         p.bytes = Doubles({0, 0, nan, 0, 0, 0, 5, 0, 0, 1, 1, 1});
       }},
      {"infinite", LV2_STATE_ERR_UNKNOWN,
       [&](StoredProperty& p) {
         // Infinity is refused here, while the same value on a gain port is limited to 16.
         p.bytes = Doubles({inf, 0, 0, 0, 0, 0, 5, 0, 0, 1, 1, 1});
       }},
      {"out of range", LV2_STATE_ERR_UNKNOWN,
       [](StoredProperty& p) {
         // The size is right and the numbers are finite; only the 12 for FreqL lies outside its
         // range. A state is refused for that, not limited.
         p.bytes = Doubles({0, 12, 0, 0, 0, 0, 5, 0, 0, 1, 1, 1});
       }},
  };
  LV2TestInstance plug(mWorld, mPlugin, 48000.0);
  Settle(plug);
  const StoredProperty before = Save(plug);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A copy for each case, so that one damage does not add to the next.
    StoredProperty damaged = before;
    c.damage(damaged);
    EXPECT_EQ(Restore(plug, damaged), c.expected);
    EXPECT_EQ(Save(plug).bytes, before.bytes);
  }
  std::vector<std::vector<float>> out;
  plug.Process(mIn, out, 1024);
  // Given the same settings and the same 64 frames as `plug`, so the refused restores are the one
  // difference between the two.
  LV2TestInstance fresh(mWorld, mPlugin, 48000.0);
  Settle(fresh);
  std::vector<std::vector<float>> reference;
  fresh.Process(mIn, reference, 1024);
  EXPECT_EQ(out, reference);
}

// Whatever the order of the host's calls, a save holds what the ports say at that moment, and
// after a restore the plug-in plays what its ports say (the state stands in for a port the host
// has not connected).
TEST_F(LV2State, SaveAndRestoreAgreeWithThePortsInEveryOrder)
{
  // Differs from `settled` in each value but the ninth, Miq, so a value taken from the wrong
  // source shows up in the bytes.
  const std::vector<unsigned char> foreign = Doubles({-3, 1, 2, 2, 12, 4, 0, 1, 0, 0, 1, 0});
  const std::vector<unsigned char> settled = Doubles({6.5, 3, -4.25, 7, 9, 2, 2, 3, 0, 1, 0, 1});
  struct Case
  {
    const char* what;
    std::function<void(LV2TestInstance&, StoredProperty&)> host;
    std::vector<unsigned char> expected;
  };
  const Case cases[] = {
      {"ports set, saved before any run", [](LV2TestInstance& plug, StoredProperty&) { Set(plug); },
       settled},
      {"ports set, then the state restored",
       [this](LV2TestInstance& plug, StoredProperty& p)
       {
         // This run reads the ports at their initial values, so the new settings are still unread
         // when the restore arrives.
         plug.Run(64);
         Set(plug);
         EXPECT_EQ(Restore(plug, p), LV2_STATE_SUCCESS);
       },
       settled},
      {"the state restored, then the ports set",
       [this](LV2TestInstance& plug, StoredProperty& p)
       {
         plug.Run(64);
         EXPECT_EQ(Restore(plug, p), LV2_STATE_SUCCESS);
         Set(plug);
       },
       settled},
      {"the state restored over ports already applied",
       [this](LV2TestInstance& plug, StoredProperty& p)
       {
         Settle(plug);
         EXPECT_EQ(Restore(plug, p), LV2_STATE_SUCCESS);
       },
       settled},
      {"the state restored with GainL unconnected",
       [this](LV2TestInstance& plug, StoredProperty& p)
       {
         Settle(plug);
         // With its port gone, GainL has only the state to go by: the expected chunk starts with
         // the restored -3, while the other values still follow the ports.
         plug.Connect("GainL", false);
         EXPECT_EQ(Restore(plug, p), LV2_STATE_SUCCESS);
       },
       Doubles({-3, 3, -4.25, 7, 9, 2, 2, 3, 0, 1, 0, 1})},
  };
  const std::vector<std::string> names = AUParameterNames();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    LV2TestInstance plug(mWorld, mPlugin, 48000.0);
    // Saved first to get the right key and type; only the bytes are then swapped for the foreign
    // ones.
    StoredProperty p = Save(plug);
    p.bytes = foreign;
    c.host(plug, p);
    EXPECT_EQ(Save(plug).bytes, c.expected);
    std::vector<AUSetting> sound;
    // Turns the expected chunk into component settings, pairing names and values by index: for i =
    // 2, bytes 16 to 23 hold -4.25, which goes to GainM. memcpy is used because a byte buffer may
    // not be read as doubles directly.
    for (std::size_t i = 0; i < names.size(); ++i)
    {
      double v = 0.0;
      std::memcpy(&v, c.expected.data() + i * sizeof v, sizeof v);
      sound.push_back({names[i], static_cast<float>(v)});
    }
    std::vector<std::vector<float>> out;
    plug.Process(mIn, out, 1024);
    EXPECT_EQ(out, RenderThroughAU(mIn, 48000.0, sound));
    // Saved once more after playing, since processing may not change what a save holds.
    EXPECT_EQ(Save(plug).bytes, c.expected);
  }
}

TEST_F(LV2State, WithoutURIDMapThereIsNoState)
{
  // The instance gets no host features. It has to be valid still, but without the map it cannot
  // turn the state's key and type into numbers, so save and restore both report the missing
  // feature.
  LV2TestInstance plug(mWorld, mPlugin, 48000.0, 8192, false);
  ASSERT_TRUE(plug.Valid());
  StoredProperty p;
  EXPECT_EQ(Interface(plug)->save(lilv_instance_get_handle(plug.Instance()), Store, &p, 0, nullptr),
            LV2_STATE_ERR_NO_FEATURE);
  EXPECT_EQ(Restore(plug, p), LV2_STATE_ERR_NO_FEATURE);
}

TEST_F(LV2State, FactoryPresetRestoresTheDefaults)
{
  LV2TestInstance plug(mWorld, mPlugin, 48000.0);
  // Moves the parameters away from their defaults first; otherwise a preset that did nothing would
  // pass.
  Settle(plug);
  LilvNode* preset = mWorld.NewURI((kStereo + ":preset:0").c_str());
  // Loads the preset's own data into the world, which lilv does not do when it loads a bundle;
  // without it no state could be made from the URI.
  lilv_world_load_resource(mWorld.World(), preset);
  LilvState* state = lilv_state_new_from_world(mWorld.World(), mWorld.MapFeature(), preset);
  lilv_node_free(preset);
  ASSERT_NE(state, nullptr);
  lilv_state_restore(state, plug.Instance(), SetPortValue, &plug, 0, nullptr);
  lilv_state_free(state);
  std::vector<std::vector<float>> out;
  plug.Process(mIn, out, 1024);
  // An empty list leaves the component at its defaults.
  EXPECT_EQ(out, RenderThroughAU(mIn, 48000.0, {}));
}
} // namespace

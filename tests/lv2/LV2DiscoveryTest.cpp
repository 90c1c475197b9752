// What a host learns of TOVRIX.lv2 from its Turtle alone: the plug-ins, their ports and the
// presets, held against what the Audio Unit build of the same class reports.
#include "AUReference.h"
#include "LV2Cases.h"
#include "LV2TestHost.h"

#include <lv2/core/lv2.h>
#include <lv2/port-props/port-props.h>
#include <lv2/presets/presets.h>
#include <lv2/ui/ui.h>
#include <lv2/units/units.h>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace
{

// Name, unit, range, default and kind of each parameter as the equalizer defines them.
struct ExpectedParam
{
  // Both the port's symbol and the name the component reports for the parameter.
  const char* name;
  const char* humanName; // the port's lv2:name
  const char* unit;      // the port's units:unit, "" for none
  // For an enumeration these are step numbers, not physical values: LCut's default of 5 selects
  // its sixth label, 10 Hz.
  float min, max, def;
  int steps; // scale points of an enumeration; 0 for a continuous parameter, -1 for a toggle
  // The scale points' labels in step order, with their units; '_' stands for a space.
  const char* labels;
};
constexpr const char* kDb = "http://lv2plug.in/ns/extensions/units#db";
// The order matters: entry i is compared with the component's i-th name and with the i-th control
// port after the audio ports.
constexpr ExpectedParam kParams[] = {
    {"GainL", "Low Gain", kDb, -16, 16, 0, 0, ""},
    {"FreqL", "Low Frequency", "", 0, 11, 0, 12,
     "500_Hz 400_Hz 330_Hz 270_Hz 220_Hz 180_Hz 140_Hz 120_Hz 100_Hz 80_Hz 60_Hz 50_Hz"},
    {"GainM", "Mid Gain", kDb, -16, 16, 0, 0, ""},
    {"FreqM", "Mid Frequency", "", 0, 11, 0, 12,
     "3.8_kHz 3_kHz 2.5_kHz 2_kHz 1.6_kHz 1.3_kHz 1_kHz 900_Hz 700_Hz 600_Hz 450_Hz 380_Hz"},
    {"GainH", "High Gain", kDb, -16, 16, 0, 0, ""},
    {"FreqH", "High Frequency", "", 0, 11, 0, 12,
     "18_kHz 15_kHz 12_kHz 10_kHz 8_kHz 6.5_kHz 5_kHz 4_kHz 3.4_kHz 2.7_kHz 2.2_kHz 1.8_kHz"},
    {"LCut", "Low Cut", "", 0, 5, 5, 6, "500_Hz 320_Hz 240_Hz 160_Hz 80_Hz 10_Hz"},
    {"HCut", "High Cut", "", 0, 5, 0, 6, "20_kHz 15_kHz 12_kHz 10_kHz 8_kHz 5_kHz"},
    {"Bypass", "Bypass", "", 0, 1, 0, -1, ""},
    {"Hiq", "High Q", "", 0, 1, 1, 2, "Q_5 Q_1.4"},
    {"Miq", "Mid Q", "", 0, 1, 1, 2, "Q_5 Q_1.4"},
    {"Liq", "Low Q", "", 0, 1, 1, 2, "Q_5 Q_1.4"},
};

// GoogleTest builds a new fixture for each test, so each one has its own world and a preset loaded
// in one is not there in another.
class LV2Discovery : public ::testing::Test
{
protected:
  LV2TestWorld mWorld{TOVRIX_LV2_BUNDLE_PATH};

  // Lilv takes the property as a node, which the caller owns; it is made and freed here so that
  // the checks can pass plain URI strings.
  bool HasProperty(const LilvPlugin* plugin, const LilvPort* port, const char* uri)
  {
    LilvNode* node = mWorld.NewURI(uri);
    const bool has = lilv_port_has_property(plugin, port, node);
    lilv_node_free(node);
    return has;
  }
};

TEST_F(LV2Discovery, FindsTheMonoAndTheStereoPlugin)
{
  for (const auto& [uri, name, channels] :
       {std::tuple{kMono, "TOVRIX (mono)", 1u}, std::tuple{kStereo, "TOVRIX (stereo)", 2u}})
  {
    const LilvPlugin* plugin = mWorld.Plugin(uri);
    ASSERT_NE(plugin, nullptr) << uri;
    // A one-line description for the host's plug-in list.
    LilvNode* comment = mWorld.NewURI(LILV_NS_RDFS "comment");
    LilvNodes* comments = lilv_plugin_get_value(plugin, comment);
    ASSERT_NE(comments, nullptr) << uri;
    EXPECT_NE(std::string(lilv_node_as_string(lilv_nodes_get_first(comments))).find("equalizer"),
              std::string::npos);
    lilv_nodes_free(comments);
    lilv_node_free(comment);
    EXPECT_TRUE(lilv_plugin_verify(plugin)) << uri;
    LilvNode* pluginName = lilv_plugin_get_name(plugin);
    EXPECT_STREQ(lilv_node_as_string(pluginName), name);
    lilv_node_free(pluginName);
    LilvNode* author = lilv_plugin_get_author_name(plugin);
    ASSERT_NE(author, nullptr);
    EXPECT_STREQ(lilv_node_as_string(author), "PalisadeSignals");
    lilv_node_free(author);
    LilvNode* audio = mWorld.NewURI(LV2_CORE__AudioPort);
    LilvNode* input = mWorld.NewURI(LV2_CORE__InputPort);
    LilvNode* output = mWorld.NewURI(LV2_CORE__OutputPort);
    // Counts the ports that belong to both classes at once; the null pointer ends the variable
    // argument list.
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, audio, input, nullptr), channels);
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, audio, output, nullptr), channels);
    for (LilvNode* n : {audio, input, output})
      lilv_node_free(n);
    // Nothing a host must provide: every feature is optional.
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    EXPECT_EQ(lilv_nodes_size(required), 0u);
    lilv_nodes_free(required);
  }
  // An unknown URI gives null, which shows that the null checks above can tell a present plug-in
  // from an absent one.
  EXPECT_EQ(mWorld.Plugin("urn:palisadesignals:tovrix:quad"), nullptr);
}

TEST_F(LV2Discovery, OneControlPortPerParameterNamedAndRangedAsTheComponentReportsIt)
{
  const std::vector<std::string> auNames = AUParameterNames();
  // Has to stop the test on a mismatch, because auNames is indexed below by positions in kParams.
  ASSERT_EQ(auNames.size(), std::size(kParams));
  for (const std::string& uri : {kMono, kStereo})
  {
    const LilvPlugin* plugin = mWorld.Plugin(uri);
    ASSERT_NE(plugin, nullptr);
    // The audio ports come first, one input and one output for mono, two of each for stereo. Miq,
    // entry 10, is therefore port 12 in the mono plug-in and port 14 in the stereo one.
    const uint32_t first = uri == kMono ? 2 : 4;
    for (std::size_t i = 0; i < std::size(kParams); ++i)
    {
      const ExpectedParam& e = kParams[i];
      SCOPED_TRACE(uri + " " + e.name);
      const LilvPort* port =
          lilv_plugin_get_port_by_index(plugin, first + static_cast<uint32_t>(i));
      ASSERT_NE(port, nullptr);
      // The symbol is checked twice, against the component and against the table, so a rename on
      // either side shows which of them moved.
      EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), auNames[i].c_str());
      EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), e.name);
      LilvNode* name = lilv_port_get_name(plugin, port);
      EXPECT_STREQ(lilv_node_as_string(name), e.humanName);
      lilv_node_free(name);
      LilvNode* unitPredicate = mWorld.NewURI(LV2_UNITS__unit);
      LilvNodes* units = lilv_port_get_value(plugin, port, unitPredicate);
      // A port without a unit can give no collection at all, which counts as the table's empty
      // string.
      EXPECT_EQ(units ? std::string(lilv_node_as_string(lilv_nodes_get_first(units))) : "", e.unit);
      lilv_nodes_free(units);
      lilv_node_free(unitPredicate);
      LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
      lilv_port_get_range(plugin, port, &def, &min, &max);
      ASSERT_TRUE(def && min && max);
      EXPECT_EQ(lilv_node_as_float(min), e.min);
      EXPECT_EQ(lilv_node_as_float(max), e.max);
      EXPECT_EQ(lilv_node_as_float(def), e.def);
      for (LilvNode* n : {def, min, max})
        lilv_node_free(n);

      // The sign of steps decides all three properties. With 12 steps a port is integer and
      // enumeration, with -1 it is integer and toggled, and with 0 it has none of them.
      EXPECT_EQ(HasProperty(plugin, port, LV2_CORE__integer), e.steps != 0);
      EXPECT_EQ(HasProperty(plugin, port, LV2_CORE__toggled), e.steps < 0);
      EXPECT_EQ(HasProperty(plugin, port, LV2_CORE__enumeration), e.steps > 0);
      LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
      const int nPoints = points ? static_cast<int>(lilv_scale_points_size(points)) : 0;
      // A toggle's -1 is raised to 0 here, since it has no scale points.
      EXPECT_EQ(nPoints, std::max(e.steps, 0));
      // Each step's label, by value (lilv gives the points in no fixed order); '_' in the
      // table stands for a space.
      std::vector<std::string> expected;
      // Splitting at white space is why the labels are written with underscores: "Q_5 Q_1.4" gives
      // two words, which become "Q 5" and "Q 1.4".
      std::istringstream words(e.labels);
      for (std::string w; words >> w;)
      {
        std::replace(w.begin(), w.end(), '_', ' ');
        expected.push_back(w);
      }
      // Checks the table against itself: a label missing from the string would otherwise shift the
      // steps after it.
      ASSERT_EQ(static_cast<int>(expected.size()), std::max(e.steps, 0));
      LILV_FOREACH(scale_points, it, points)
      {
        const LilvScalePoint* point = lilv_scale_points_get(points, it);
        const int value = static_cast<int>(lilv_node_as_float(lilv_scale_point_get_value(point)));
        // The value is used as an index into expected, so both bounds must hold before the lookup.
        ASSERT_GE(value, 0);
        ASSERT_LT(value, static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(lilv_node_as_string(lilv_scale_point_get_label(point))),
                  expected[static_cast<std::size_t>(value)]);
      }
      lilv_scale_points_free(points);
    }
  }
}

TEST_F(LV2Discovery, HostBypassAndLatencyPortsFollowTheParameters)
{
  const LilvPlugin* plugin = mWorld.Plugin(kStereo);
  ASSERT_NE(plugin, nullptr);
  // Four audio ports, twelve parameters and two extra ports make 18, so the extra ones have
  // indices 16 and 17.
  EXPECT_EQ(lilv_plugin_get_num_ports(plugin), 4u + 12u + 2u);
  LilvNode* enabled = mWorld.NewURI(LV2_CORE__enabled);
  LilvNode* control = mWorld.NewURI(LV2_CORE__ControlPort);
  LilvNode* input = mWorld.NewURI(LV2_CORE__InputPort);
  // Looked up by designation, as a host finds it, and not by symbol; the index is checked
  // separately.
  const LilvPort* bypass = lilv_plugin_get_port_by_designation(plugin, input, enabled);
  ASSERT_NE(bypass, nullptr);
  EXPECT_EQ(lilv_port_get_index(plugin, bypass), 16u);
  EXPECT_TRUE(HasProperty(plugin, bypass, LV2_CORE__toggled));
  LilvNode* def = nullptr;
  lilv_port_get_range(plugin, bypass, &def, nullptr, nullptr);
  ASSERT_NE(def, nullptr);
  // The designation has the opposite sense to the Bypass parameter: 1 means that the plug-in
  // processes, so the default is 1 here and 0 there.
  EXPECT_EQ(lilv_node_as_float(def), 1.0f);
  lilv_node_free(def);

  EXPECT_TRUE(lilv_plugin_has_latency(plugin));
  EXPECT_EQ(lilv_plugin_get_latency_port_index(plugin), 17u);
  for (LilvNode* n : {enabled, control, input})
    lilv_node_free(n);
}

TEST_F(LV2Discovery, EachPluginHasTheFactoryPresetWithEveryParameterAtItsDefault)
{
  LilvNode* presetClass = mWorld.NewURI(LV2_PRESETS__Preset);
  for (const std::string& uri : {kMono, kStereo})
  {
    const LilvPlugin* plugin = mWorld.Plugin(uri);
    ASSERT_NE(plugin, nullptr);
    LilvNodes* presets = lilv_plugin_get_related(plugin, presetClass);
    ASSERT_EQ(lilv_nodes_size(presets), 1u) << uri;
    const LilvNode* preset = lilv_nodes_get(presets, lilv_nodes_begin(presets));
    EXPECT_EQ(std::string(lilv_node_as_uri(preset)), uri + ":preset:0");
    // Loads the data the preset's resource refers to; the state below is built from what the world
    // then holds.
    lilv_world_load_resource(mWorld.World(), preset);
    LilvState* state = lilv_state_new_from_world(mWorld.World(), mWorld.MapFeature(), preset);
    ASSERT_NE(state, nullptr);
    // The Audio Unit's preset name, "-", reads as a separator in a host's menu.
    EXPECT_STREQ(lilv_state_get_label(state), "Default");
    // The preset consists of port values alone.
    EXPECT_EQ(lilv_state_get_num_properties(state), 0u);
    std::vector<std::pair<std::string, float>> values;
    // Lilv calls back once per stored port value. The lambda captures nothing, so that it converts
    // to a C function pointer, and reaches the vector through the data argument.
    lilv_state_emit_port_values(
        state,
        [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t)
        {
          // Only a value of a float's size is read as one; any other is left out and makes the
          // count below fall short.
          if (size == sizeof(float))
            static_cast<std::vector<std::pair<std::string, float>>*>(data)->emplace_back(
                symbol, *static_cast<const float*>(value));
        },
        &values);
    // Twelve values, each with a name from the table: the enabled and latency ports are not part
    // of the preset.
    ASSERT_EQ(values.size(), std::size(kParams));
    for (const auto& entry : values)
    {
      const auto e = std::find_if(std::begin(kParams), std::end(kParams),
                                  [&](const ExpectedParam& p) { return entry.first == p.name; });
      // Must end the test before e is dereferenced when the symbol is not in the table.
      ASSERT_NE(e, std::end(kParams)) << entry.first;
      EXPECT_EQ(entry.second, e->def) << entry.first;
    }
    lilv_state_free(state);
    lilv_nodes_free(presets);
  }
  lilv_node_free(presetClass);
}

TEST_F(LV2Discovery, BothPluginsNameTheOneX11EditorInTheUISharedObject)
{
  LilvNode* x11 = mWorld.NewURI(LV2_UI__X11UI);
  std::string binary;
  for (const std::string& uri : {kMono, kStereo})
  {
    const LilvPlugin* plugin = mWorld.Plugin(uri);
    ASSERT_NE(plugin, nullptr);
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    ASSERT_EQ(lilv_uis_size(uis), 1u) << uri;
    const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
    EXPECT_STREQ(lilv_node_as_uri(lilv_ui_get_uri(ui)), "urn:palisadesignals:tovrix:ui");
    EXPECT_TRUE(lilv_ui_is_a(ui, x11)) << uri;
    // Turns the file URI into a path; the string is allocated by lilv and so goes back through
    // lilv_free.
    char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
    binary = path;
    lilv_free(path);
    EXPECT_EQ(std::filesystem::path(binary).filename(), "TOVRIX_ui.so");
    EXPECT_TRUE(std::filesystem::exists(binary)) << binary;
    lilv_uis_free(uis);
  }
  lilv_node_free(x11);

  // The shared object a host loads for it serves exactly that editor.
  void* library = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW resolves the functions at load time, so an unresolved symbol fails here with its
  // message and not at a later call.
  ASSERT_NE(library, nullptr) << dlerror();
  const auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry(0), nullptr);
  EXPECT_STREQ(entry(0)->URI, "urn:palisadesignals:tovrix:ui");
  // A host counts up from index 0 until it gets null, so this ends the list after one editor.
  EXPECT_EQ(entry(1), nullptr);
  // Its idle interface is what the Turtle requires of the host.
  EXPECT_NE(entry(0)->extension_data(LV2_UI__idleInterface), nullptr);
  // An interface that is not offered is answered with null.
  EXPECT_EQ(entry(0)->extension_data(LV2_UI__showInterface), nullptr);
  // Comes last, since the descriptor and its functions lie inside the library.
  dlclose(library);
}
} // namespace

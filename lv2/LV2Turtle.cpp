/*
 * Writes the Turtle documents of an LV2 bundle by querying a plug-in instance and its description.
 * The three writers each start with the same prefixes and loop over the channel widths, so one
 * instance describes the plug-in of each width. URIs from LV2Identity and port symbols from the
 * parameters tie the documents together: a preset finds its plug-in by the first and its ports by
 * the second. WritePresets changes the instance's parameter values as it goes, while the other two
 * take it const.
 */
#include "lv2/LV2Turtle.h"

#include "lv2/IEffectLV2.h"
#include "lv2/LV2Identity.h"
#include "lv2/LV2PortLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

namespace
{
// Prefixes hold only within the document that declares them, so each writer emits this block
// first.
constexpr const char* kPrefixes = R"(@prefix atom: <http://lv2plug.in/ns/ext/atom#> .
@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .
@prefix doap: <http://usefulinc.com/ns/doap#> .
@prefix foaf: <http://xmlns.com/foaf/0.1/> .
@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix opts: <http://lv2plug.in/ns/ext/options#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .
@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .
@prefix units: <http://lv2plug.in/ns/extensions/units#> .
@prefix urid: <http://lv2plug.in/ns/ext/urid#> .

)";

// Enumerations with more steps than this are left as plain integer ranges.
constexpr int kMaxScalePoints = 128;

// Escapes the two characters that would end or alter a Turtle literal. The text must be non-null
// and on one line, since this short form of literal cannot hold a raw line break.
std::string Quoted(const char* text)
{
  std::string q = "\"";
  for (const char* c = text; *c; ++c)
  {
    if (*c == '"' || *c == '\\') q += '\\';
    q += *c;
  }
  return q + "\"";
}

std::string Ref(const std::string& uri)
{
  return "<" + uri + ">";
}

const char* WidthLabel(int nChannels)
{
  return nChannels == 1 ? "mono" : nChannels == 2 ? "stereo" : "multichannel";
}

// Every type but double counts as stepped, so its values are whole steps up from the minimum.
bool IsStepped(const IParam& param)
{
  return param.Type() != IParam::kParamDouble;
}

// The LV2 unit of a parameter label, for the labels LV2 names; empty for none.
std::string Unit(const char* label)
{
  static const std::pair<const char*, const char*> kUnits[] = {
      {"dB", "units:db"}, {"Hz", "units:hz"}, {"kHz", "units:khz"}, {"ms", "units:ms"},
      {"s", "units:s"},   {"%", "units:pc"},  {"ct", "units:cent"}, {"st", "units:semitone12TET"}};
  for (const auto& [text, unit] : kUnits)
  {
    // The match is exact and case-sensitive: "dB" gives units:db, while "db" becomes a unit of its
    // own below.
    if (std::strcmp(label, text) == 0) return unit;
  }
  // Any other label is described in place: "x" gets the render text "%f x", in which the host puts
  // the value for %f.
  if (*label)
    return "[ a units:Unit ; rdfs:label " + Quoted(label) + " ; units:symbol " + Quoted(label) +
           " ; units:render " + Quoted((std::string("%f ") + label).c_str()) + " ]";
  return {};
}

// Each port ends with a comma, so another port must follow; WriteHostPorts closes the list.
void WriteAudioPorts(std::ostream& out, const LV2PortLayout& layout)
{
  for (int c = 0; c < layout.NChannels(); ++c)
  {
    out << "    [\n        a lv2:AudioPort , lv2:InputPort ;\n        lv2:index "
        << layout.AudioIn(c) << " ;\n        lv2:symbol \"" << layout.AudioInSymbol(c)
        << "\" ;\n        lv2:name \"Input " << c + 1 << "\"\n    ] , ";
  }
  for (int c = 0; c < layout.NChannels(); ++c)
  {
    out << "[\n        a lv2:AudioPort , lv2:OutputPort ;\n        lv2:index " << layout.AudioOut(c)
        << " ;\n        lv2:symbol \"" << layout.AudioOutSymbol(c)
        << "\" ;\n        lv2:name \"Output " << c + 1 << "\"\n    ] , ";
  }
}

void WriteParamPort(std::ostream& out, const LV2PortLayout& layout, int idx, const IParam& param,
                    const ILV2Description& lv2)
{
  // Both callbacks are optional and may return an empty string, which falls back to the
  // parameter's own name or label. They must not return null, because the result is dereferenced
  // below.
  const char* name = lv2.mPortName ? lv2.mPortName(idx) : "";
  const char* unit = lv2.mPortUnit ? lv2.mPortUnit(idx) : "";
  // The symbol comes from the parameter even when mPortName supplies a nicer name. WritePresets
  // addresses the port by that same string, so the two must stay equal.
  out << "[\n        a lv2:ControlPort , lv2:InputPort ;\n        lv2:index " << layout.Control(idx)
      << " ;\n        lv2:symbol " << Quoted(param.GetNameForHost()) << " ;\n        lv2:name "
      << Quoted(*name ? name : param.GetNameForHost()) << " ;\n        lv2:default "
      << LV2Turtle::Number(param.GetDefault()) << " ;\n        lv2:minimum "
      << LV2Turtle::Number(param.GetMin()) << " ;\n        lv2:maximum "
      << LV2Turtle::Number(param.GetMax());
  if (const std::string lv2Unit = Unit(*unit ? unit : param.GetLabelForHost()); !lv2Unit.empty())
    out << " ;\n        units:unit " << lv2Unit;
  // Both ends count: a range of 0 to 3 has 4 steps.
  const int steps = static_cast<int>(param.GetMax() - param.GetMin()) + 1;
  // This is tested first, so the bypass parameter becomes a toggle whatever its type and gets no
  // scale points.
  if (idx == lv2.mBypassParam || param.Type() == IParam::kParamBool)
  {
    out << " ;\n        lv2:portProperty lv2:integer , lv2:toggled";
  }
  else if (IsStepped(param) && steps <= kMaxScalePoints)
  {
    // A range of 0 to 127 has 128 steps and is still listed; 0 to 128 has one too many and becomes
    // a plain integer range.
    out << " ;\n        lv2:portProperty lv2:integer , lv2:enumeration ;\n        lv2:scalePoint ";
    for (int s = 0; s < steps; ++s)
    {
      // The label callback takes the step's offset, the port its value: with a minimum of 1, step
      // 2 stands for the value 3.
      const double value = param.GetMin() + s;
      std::string label = lv2.mStepLabel ? lv2.mStepLabel(idx, s) : "";
      // An empty label means the description names no text for this step, so the parameter formats
      // the value itself.
      if (label.empty())
      {
        char text[MAX_PARAM_DISPLAY_LEN];
        param.GetDisplayForHost(value, false, text, true);
        label = text;
      }
      out << (s ? " , " : "") << "[ rdfs:label " << Quoted(label.c_str()) << " ; rdf:value "
          << LV2Turtle::Number(value) << " ]";
    }
  }
  else if (IsStepped(param))
  {
    out << " ;\n        lv2:portProperty lv2:integer";
  }
  out << "\n    ] , ";
}

// Must be written after all other ports, since the latency port has no comma after it.
void WriteHostPorts(std::ostream& out, const LV2PortLayout& layout, int latency)
{
  out << "[\n        a lv2:ControlPort , lv2:InputPort ;\n        lv2:index " << layout.Enabled()
      << " ;\n        lv2:symbol \"" << LV2PortLayout::kEnabledSymbol
      << "\" ;\n        lv2:name \"Enabled\" ;\n        lv2:designation lv2:enabled ;\n"
         "        lv2:portProperty lv2:integer , lv2:toggled ;\n"
         "        lv2:default 1 ;\n        lv2:minimum 0 ;\n        lv2:maximum 1\n    ] , ";
  // The maximum is at least 1, so that a plug-in with no latency does not declare a range from 0
  // to 0.
  out << "[\n        a lv2:ControlPort , lv2:OutputPort ;\n        lv2:index " << layout.Latency()
      << " ;\n        lv2:symbol \"" << LV2PortLayout::kLatencySymbol
      << "\" ;\n        lv2:name \"Latency\" ;\n        lv2:designation lv2:latency ;\n"
         "        lv2:portProperty lv2:integer , lv2:reportsLatency ;\n"
         "        units:unit units:frame ;\n        lv2:minimum 0 ;\n        lv2:maximum "
      << std::max(1, latency) << "\n    ]";
}
} // namespace

std::string LV2Turtle::Number(double value)
{
  // The shortest text that reads back as the same double takes at most 24 characters, so it fits.
  // Unlike printf, to_chars ignores the locale and never writes a decimal comma.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string number(text, result.ptr);
  // 1 becomes "1.0", while "0.5" and "1e+20" stay as they are.
  if (number.find_first_of(".e") == std::string::npos) number += ".0";
  return number;
}

void LV2Turtle::WriteManifest(std::ostream& out, const IEffectLV2& plug,
                              const std::string& binaryName, const std::string& pluginsFile,
                              const std::string& presetsFile, const std::string& uiBinaryName)
{
  out << kPrefixes;
  for (const int width : LV2Identity::ChannelWidths(plug.Description()))
  {
    out << Ref(LV2Identity::PluginURI(plug.Description(), width))
        << "\n    a lv2:Plugin ;\n    lv2:binary <" << binaryName << "> ;\n    rdfs:seeAlso <"
        << pluginsFile << "> .\n\n";
    // A preset applies to one plug-in URI, so two widths and ten presets give twenty entries.
    for (int p = 0; p < plug.NPresets(); ++p)
    {
      out << Ref(LV2Identity::PresetURI(plug.Description(), width, p))
          << "\n    a pset:Preset ;\n    lv2:appliesTo "
          << Ref(LV2Identity::PluginURI(plug.Description(), width)) << " ;\n    rdfs:seeAlso <"
          << presetsFile << "> .\n\n";
    }
  }
  // Written once, outside the loop, because the editor's URI has no width in it.
  if (!uiBinaryName.empty())
    out << Ref(LV2Identity::UIURI(plug.Description())) << "\n    a ui:X11UI ;\n    ui:binary <"
        << uiBinaryName << "> ;\n    rdfs:seeAlso <" << pluginsFile << "> .\n\n";
}

void LV2Turtle::WritePlugins(std::ostream& out, const IEffectLV2& plug, bool withUI)
{
  out << kPrefixes;
  const int version = plug.GetEffectVersion(false);
  // The widths are one project, which carries the maker.
  const std::string project = LV2Identity::ProjectURI(plug.Description());
  out << Ref(project) << "\n    a doap:Project ;\n    doap:name " << Quoted(plug.GetEffectName())
      << " ;\n    doap:maintainer [ foaf:name " << Quoted(plug.GetMfrName()) << " ] .\n\n";
  for (const int width : LV2Identity::ChannelWidths(plug.Description()))
  {
    // The layout fixes the indices written below. Two channels and three parameters give inputs 0
    // and 1, outputs 2 and 3, parameters 4 to 6, enabled 7 and latency 8.
    const LV2PortLayout layout(width, plug.NParams());
    out << Ref(LV2Identity::PluginURI(plug.Description(), width))
        << "\n    a lv2:Plugin , lv2:EQPlugin ;\n    doap:name "
        << Quoted((std::string(plug.GetEffectName()) + " (" + WidthLabel(width) + ")").c_str());
    // An empty comment is left out; the pointer itself must not be null.
    if (const char* comment = plug.GetLV2Description().mComment; *comment)
      out << " ;\n    rdfs:comment " << Quoted(comment);
    // The version packs one number per byte: 0x010203 gives minor 2 and micro 3, and the bits
    // above those two bytes are not written.
    out << " ;\n    lv2:project " << Ref(project) << " ;\n    lv2:minorVersion "
        << ((version >> 8) & 0xFF) << " ;\n    lv2:microVersion " << (version & 0xFF)
        << " ;\n    lv2:optionalFeature lv2:hardRTCapable , urid:map ;\n"
           "    lv2:extensionData state:interface ;\n";
    if (withUI) out << "    ui:ui " << Ref(LV2Identity::UIURI(plug.Description())) << " ;\n";
    // The port list is the last property, so everything before it ends with a semicolon and the
    // full stop follows the list.
    out << "    lv2:port ";
    WriteAudioPorts(out, layout);
    for (int i = 0; i < plug.NParams(); ++i)
      WriteParamPort(out, layout, i, *plug.GetParam(i), plug.GetLV2Description());
    // The latency is the one the instance reports while the files are written; it sets only the
    // port's declared maximum.
    WriteHostPorts(out, layout, plug.GetLatency());
    out << " .\n\n";
  }
  // The editor embeds in the host's window when it is given one, keeps the host told of its
  // size and of the user's gestures, and lives on the host's idle calls.
  if (withUI)
    out << Ref(LV2Identity::UIURI(plug.Description()))
        << "\n    a ui:X11UI ;\n    lv2:requiredFeature ui:idleInterface ;\n"
           "    lv2:optionalFeature ui:parent , ui:resize , ui:touch ;\n"
           "    lv2:extensionData ui:idleInterface .\n\n";
}

bool LV2Turtle::WritePresets(std::ostream& out, IEffectLV2& plug)
{
  out << kPrefixes;
  const std::span<const char* const> labels = plug.GetLV2Description().mPresetLabels;
  for (int p = 0; p < plug.NPresets(); ++p)
  {
    // Selecting the preset sets the values that the loops below read, so it must come first. On
    // failure the stream already holds the prefixes and any earlier presets, so the caller must
    // discard it. Afterwards the instance stays on the last preset.
    if (!plug.RestorePreset(p)) return false;
    // The label list may be shorter than the preset list; presets beyond its end use their own
    // names.
    const char* label = static_cast<std::size_t>(p) < labels.size()
                            ? labels[static_cast<std::size_t>(p)]
                            : plug.GetPresetName(p);
    for (const int width : LV2Identity::ChannelWidths(plug.Description()))
    {
      out << Ref(LV2Identity::PresetURI(plug.Description(), width, p))
          << "\n    a pset:Preset ;\n    lv2:appliesTo "
          << Ref(LV2Identity::PluginURI(plug.Description(), width)) << " ;\n    rdfs:label "
          << Quoted(label) << " ;\n    lv2:port ";
      for (int i = 0; i < plug.NParams(); ++i)
      {
        // The values are written in the parameter's own units, not normalised, to match the port's
        // minimum and maximum.
        out << (i ? " , " : "") << "[\n        lv2:symbol "
            << Quoted(plug.GetParam(i)->GetNameForHost()) << " ;\n        pset:value "
            << Number(plug.GetParam(i)->GetValue()) << "\n    ]";
      }
      out << " .\n\n";
    }
  }
  return true;
}

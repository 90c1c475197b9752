#pragma once

// The plug-in object of an LV2 editor. An LV2 UI runs apart from the plug-in instance (in its
// own shared object, possibly in another process) and talks to it only through the host, so the
// editor's controls need a plug-in object of their own. A plug-in derives one from this class
// that declares the same parameters and builds the same editor, but holds no sound of its own
// (nothing here processes audio, so its OnParamChange stores nothing), and writes its factory
// with IEFFECT_LV2UI_PLUGIN (IEffectLV2UIFactory.h). It sends what the user does to the host,
// which hands a value to the plug-in and back to the editor once:
//   - a control's change (SetParameterFromGUI) writes the parameter's plain value to its
//     control port through the host's write function (float protocol);
//   - the begin and end of a gesture go to the host's ui:touch, when it offers one, so that the
//     host sees every write inside one gesture (touch on, writes, touch off) whatever path the
//     input took: a change outside a gesture (a double click, which begins none, a wheel step)
//     is a gesture of its own, an end without its begin is dropped, a begin ends the gesture
//     still open;
//   - a port event from the host sets the parameter and its controls, as a host's change does
//     in the other formats (SetParameterFromHost): a NaN is ignored, other values are limited to
//     the range (the bypass switch reads as the plug-in reads it, FromControlPort).
// Everything runs on the host's GUI thread.

#include "lv2/IEffectLV2Base.h"
#include "lv2/LV2PortLayout.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>

class IEffectLV2UI;

// The editor's plug-in factory, one per UI shared object.
std::unique_ptr<IEffectLV2UI> MakeEditorPlug();

class IEffectLV2UI : public IEffectLV2Base
{
public:
  // The instance record keeps the signature of the other adapters.
  IEffectLV2UI(IEffectInstanceInfo instanceInfo, const IEffectDescription& description);
  IEffectLV2UI(const IEffectLV2UI&) = delete;
  IEffectLV2UI& operator=(const IEffectLV2UI&) = delete;

  // Serves the plug-in of that URI (its width fixes the port indexes) through the host's
  // functions; touch may be null. False for a URI that is none of this plug-in's widths.
  bool Connect(const char* pluginURI, LV2UI_Write_Function write, LV2UI_Controller controller,
               const LV2UI_Touch* touch);
  // The host's port_event. Only parameter ports in the float protocol (format 0, one float);
  // anything else changes nothing.
  void PortEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);
  const LV2PortLayout& Layout() const { return mLayout; }

  // ---- The base's host operations: to the host's write and touch functions. ----

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  void Touch(int paramIdx, bool grabbed);

  // The parameter of the gesture the host was told of and not yet of its end; -1 for none.
  int mTouched = -1;
  LV2PortLayout mLayout{0, 0};
  LV2UI_Write_Function mWrite = nullptr;
  LV2UI_Controller mController = nullptr;
  const LV2UI_Touch* mTouch = nullptr;
};

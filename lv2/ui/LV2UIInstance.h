#pragma once

// One open LV2 editor: the editor's plug-in object (MakeEditorPlug) with its X11 window host, made
// by the host's instantiate and deleted by its cleanup. The descriptor behind lv2ui_descriptor
// forwards the host's C calls here.
//
// What a host sees: instantiate takes ui:parent (the X window to embed in; without it the editor
// gets a top-level window), ui:resize (told the editor's fixed size) and ui:touch (the
// gestures); the widget is the editor's X window. port_event sets a control; the
// ui:idleInterface drives events and redraws (answering 1 once the editor's own window was
// closed); cleanup closes the window and the X connection. No exception leaves these calls: one
// thrown inside (std::bad_alloc while the editor is built) gives a null UI, or is passed over.

#include "lv2/ui/IEffectLV2UI.h"

#include <lv2/ui/ui.h>

#include <memory>

class IGraphicsX11;

class LV2UIInstance
{
public:
  // The editor's descriptor; the Turtle names its URI as every width's UI.
  static const LV2UI_Descriptor* Descriptor();
  // The URI of the one descriptor, from the plug-in's identity.
  static const char* URI();

private:
  LV2UIInstance(std::unique_ptr<IEffectLV2UI> plug, IGraphicsX11* graphics);
  ~LV2UIInstance();

  static LV2UI_Handle Instantiate(const LV2UI_Descriptor* descriptor, const char* pluginURI,
                                  const char* bundlePath, LV2UI_Write_Function write,
                                  LV2UI_Controller controller, LV2UI_Widget* widget,
                                  const LV2_Feature* const* features);
  // Instantiate without its guard.
  static LV2UI_Handle Open(const char* pluginURI, LV2UI_Write_Function write,
                           LV2UI_Controller controller, LV2UI_Widget* widget,
                           const LV2_Feature* const* features);
  static void Cleanup(LV2UI_Handle handle);
  static void PortEvent(LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format,
                        const void* buffer);
  static int Idle(LV2UI_Handle handle);
  static const void* ExtensionData(const char* uri);

  std::unique_ptr<IEffectLV2UI> mPlug;
  IGraphicsX11* mGraphics; // the plug-in's editor
};

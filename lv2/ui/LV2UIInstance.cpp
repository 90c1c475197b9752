/*
 * Carries the host's C calls to one heap-allocated editor whose address serves as the
 * LV2UI_Handle. Instantiate runs Open inside the exception guard; Open connects the plug-in
 * object, opens its window and creates the instance last, so a handle exists only for an editor
 * that is fully open. PortEvent, Idle and Cleanup cast the handle back, and Cleanup deletes it,
 * which closes the editor.
 */
#include "lv2/ui/LV2UIInstance.h"

#include "core/HostBoundary.h"
#include "graphics/x11/IGraphicsX11.h"
#include "lv2/LV2Features.h"
#include "lv2/LV2Identity.h"

#include <cstdio>
#include <cstring>
#include <string>

const char* LV2UIInstance::URI()
{
  // Static, because the descriptor keeps the bare character pointer and the string must outlive
  // it.
  static const std::string sURI = LV2Identity::UIURI(PlugDescription());
  return sURI.c_str();
}

const LV2UI_Descriptor* LV2UIInstance::Descriptor()
{
  static const LV2UI_Descriptor sDescriptor{URI(), Instantiate, Cleanup, PortEvent, ExtensionData};
  return &sDescriptor;
}

LV2UIInstance::LV2UIInstance(std::unique_ptr<IEffectLV2UI> plug, IGraphicsX11* graphics)
    : mPlug(std::move(plug)), mGraphics(graphics)
{
}

LV2UIInstance::~LV2UIInstance()
{
  // mGraphics does not own the window host; it came from mPlug, which is destroyed only after this
  // body, so both calls still reach live objects. The plug-in hears of the close while its window
  // is still there.
  mPlug->OnGUIClose();
  mGraphics->CloseWindow();
}

LV2UI_Handle LV2UIInstance::Instantiate(const LV2UI_Descriptor*, const char* pluginURI, const char*,
                                        LV2UI_Write_Function write, LV2UI_Controller controller,
                                        LV2UI_Widget* widget, const LV2_Feature* const* features)
{
  return CatchForHost("instantiate", LV2UI_Handle{nullptr},
                      [&] { return Open(pluginURI, write, controller, widget, features); });
}

LV2UI_Handle LV2UIInstance::Open(const char* pluginURI, LV2UI_Write_Function write,
                                 LV2UI_Controller controller, LV2UI_Widget* widget,
                                 const LV2_Feature* const* features)
{
  // Until the last line the unique_ptr owns the plug-in object, so an early return destroys it
  // without running ~LV2UIInstance, and OnGUIClose is not called for an editor that never got
  // OnGUIOpen.
  std::unique_ptr<IEffectLV2UI> plug = MakeEditorPlug();
  const auto* touch = static_cast<const LV2UI_Touch*>(FindFeature(features, LV2_UI__touch));
  if (!plug->Connect(pluginURI, write, controller, touch))
  {
    std::fprintf(stderr, "%s: no editor for the plug-in %s\n", URI(),
                 pluginURI != nullptr ? pluginURI : "(none)");
    return nullptr;
  }
  auto* graphics = plug->GetGUI<IGraphicsX11>();
  if (graphics == nullptr) return nullptr;
  void* window = graphics->OpenWindow(const_cast<void*>(FindFeature(features, LV2_UI__parent)));
  if (window == nullptr)
  {
    std::fprintf(stderr, "%s: cannot open a window on the X display\n", URI());
    return nullptr;
  }
  if (const auto* resize = static_cast<const LV2UI_Resize*>(FindFeature(features, LV2_UI__resize));
      resize != nullptr && resize->ui_resize != nullptr)
    resize->ui_resize(resize->handle, graphics->Width(), graphics->Height());
  if (widget != nullptr) *widget = window;
  plug->OnGUIOpen();
  // Moving the unique_ptr leaves the plug-in object where it is, so the graphics pointer stays
  // valid.
  return new LV2UIInstance(std::move(plug), graphics);
}

void LV2UIInstance::Cleanup(LV2UI_Handle handle)
{
  CatchForHost("cleanup", [&] { delete static_cast<LV2UIInstance*>(handle); });
}

void LV2UIInstance::PortEvent(LV2UI_Handle handle, uint32_t port, uint32_t bufferSize,
                              uint32_t format, const void* buffer)
{
  CatchForHost(
      "port_event", [&]
      { static_cast<LV2UIInstance*>(handle)->mPlug->PortEvent(port, bufferSize, format, buffer); });
}

int LV2UIInstance::Idle(LV2UI_Handle handle)
{
  // An editor that cannot go on asks the host to close it, as a closed window does.
  return CatchForHost(
      "idle", 1, [&] { return static_cast<LV2UIInstance*>(handle)->mGraphics->Idle() ? 0 : 1; });
}

const void* LV2UIInstance::ExtensionData(const char* uri)
{
  // Static, since the host keeps using the returned address after this call.
  static constexpr LV2UI_Idle_Interface kIdle{Idle};
  return uri != nullptr && std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &kIdle : nullptr;
}

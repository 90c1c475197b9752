/*
 * Carries parameter values between the editor and the host's control ports. Connect must succeed
 * first, as it sets the port layout and the host's callbacks. Host values then arrive through
 * PortEvent and edits leave through InformHostOfParamChange, with mTouched naming the parameter
 * being held.
 */
#include "lv2/ui/IEffectLV2UI.h"

#include "lv2/LV2Identity.h"

#include <cmath>
#include <cstring>

IEffectLV2UI::IEffectLV2UI(IEffectInstanceInfo, const IEffectDescription& description)
    : IEffectLV2Base(description)
{
}

bool IEffectLV2UI::Connect(const char* pluginURI, LV2UI_Write_Function write,
                           LV2UI_Controller controller, const LV2UI_Touch* touch)
{
  if (pluginURI == nullptr) return false;
  for (const int width : LV2Identity::ChannelWidths(Description()))
  {
    // The URI is the only sign of which width the host runs, and the width shifts every control
    // port's index.
    if (LV2Identity::PluginURI(Description(), width) != pluginURI) continue;
    mLayout = LV2PortLayout(width, NParams());
    mWrite = write;
    mController = controller;
    mTouch = touch;
    return true;
  }
  return false;
}

void IEffectLV2UI::PortEvent(uint32_t port, uint32_t bufferSize, uint32_t format,
                             const void* buffer)
{
  // Format 0 means a plain float. With two channels and three parameters, only ports 4 to 6 pass.
  if (format != 0 || bufferSize != sizeof(float) || buffer == nullptr || mLayout.NParams() == 0 ||
      port < mLayout.Control(0) || port >= mLayout.Enabled())
    return;
  const int paramIdx = static_cast<int>(port - mLayout.Control(0));
  float value = 0.0f;
  std::memcpy(&value, buffer, sizeof value);
  // Checked here: the bypass switch would read a NaN as off.
  if (std::isnan(value)) return;
  SetParameterFromHost(paramIdx, FromControlPort(paramIdx, value));
}

void IEffectLV2UI::InformHostOfParamChange(int paramIdx, double)
{
  const IParam* param = GetParam(paramIdx);
  if (mWrite == nullptr || param == nullptr) return;
  // An edit outside a gesture gets its own touch and release; within one, the hold must outlast
  // the write.
  const bool own = mTouched != paramIdx;
  if (own) BeginInformHostOfParamChange(paramIdx);
  const auto value = static_cast<float>(param->GetValue());
  mWrite(mController, mLayout.Control(paramIdx), sizeof value, 0, &value);
  if (own) EndInformHostOfParamChange(paramIdx);
}

void IEffectLV2UI::Touch(int paramIdx, bool grabbed)
{
  if (mTouch != nullptr && mTouch->touch != nullptr && GetParam(paramIdx) != nullptr)
    mTouch->touch(mTouch->handle, mLayout.Control(paramIdx), grabbed);
}

void IEffectLV2UI::BeginInformHostOfParamChange(int paramIdx)
{
  if (paramIdx == mTouched || GetParam(paramIdx) == nullptr) return;
  // One parameter is held at a time: beginning 5 while 2 is held releases 2, and a later end for 2
  // is ignored.
  if (mTouched >= 0) Touch(mTouched, false);
  Touch(paramIdx, true);
  mTouched = paramIdx;
}

void IEffectLV2UI::EndInformHostOfParamChange(int paramIdx)
{
  if (paramIdx != mTouched) return;
  Touch(paramIdx, false);
  mTouched = -1;
}

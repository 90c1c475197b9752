#pragma once
// Modal alerts. The stand-in shows them to a responder that a host or test installs
// (StandIn::SetAlertResponder) and that answers the button pressed; by default the first button
// is pressed, as the Return key does.

#include "AppKit/NSApplication.h"
#include "Foundation/NSArray.h"
#include "Foundation/NSRef.h"

#include <functional>

class NSString;

enum NSAlertStyle : NSUInteger
{
  NSWarningAlertStyle = 0,
  NSInformationalAlertStyle = 1,
  NSCriticalAlertStyle = 2
};

enum : NSModalResponse
{
  NSAlertFirstButtonReturn = 1000,
  NSAlertSecondButtonReturn = 1001,
  NSAlertThirdButtonReturn = 1002
};

class NS_EXPORT NSAlert : public NSObject
{
  NS_DECLARE_CLASS(NSAlert, NSObject)

  NSString* messageText() const { return mMessage.get(); }
  void setMessageText(NSString* text);
  NSString* informativeText() const { return mInformative.get(); }
  void setInformativeText(NSString* text);
  NSAlertStyle alertStyle() const { return mStyle; }
  void setAlertStyle(NSAlertStyle style) { mStyle = style; }
  // Buttons answer NSAlertFirstButtonReturn, NSAlertSecondButtonReturn, ... in the order added.
  void addButtonWithTitle(NSString* title);
  NSArray<NSString>* buttonTitles() const { return mButtons.get(); }

  // Shows the alert (an "OK" button is added when there is none) and answers the button
  // pressed; an answer that names no button counts as the first one.
  NSModalResponse runModal();

protected:
  NSAlert() = default;

private:
  NSRef<NSString> mMessage;
  NSRef<NSString> mInformative;
  NSAlertStyle mStyle = NSWarningAlertStyle;
  NSRef<NSMutableArray<NSString>> mButtons{NSMutableArray<NSString>::alloc()};
};

namespace StandIn
{

using AlertResponder = std::function<NSModalResponse(NSAlert&)>;
// Installs the responder and answers the one it replaces; an empty one restores the default.
NS_EXPORT AlertResponder SetAlertResponder(AlertResponder responder);
// A responder that presses the button with that title (the first button when there is none).
NS_EXPORT AlertResponder PressButtonTitled(const char* title);

} // namespace StandIn

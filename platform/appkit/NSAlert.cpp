/*
 * Answers modal alerts without showing anything. runModal asks the installed responder which
 * button was pressed, and takes the first button when there is no responder or its answer matches
 * no button. PressButtonTitled builds a responder that chooses by title.
 */
#include "AppKit/NSAlert.h"

#include "Foundation/NSString.h"

#include <mutex>

namespace
{

std::mutex s_responderMutex;

StandIn::AlertResponder& Responder()
{
  static StandIn::AlertResponder responder;
  return responder;
}

} // namespace

// Returns the previous responder, so a caller can put it back afterwards.
StandIn::AlertResponder StandIn::SetAlertResponder(AlertResponder responder)
{
  std::lock_guard lock(s_responderMutex);
  std::swap(Responder(), responder);
  return responder;
}

StandIn::AlertResponder StandIn::PressButtonTitled(const char* title)
{
  // Copied because the returned lambda may outlive the caller's pointer.
  std::string wanted = title;
  return [wanted](NSAlert& alert)
  {
    NSArray<NSString>* titles = alert.buttonTitles();
    for (NSUInteger i = 0; i < titles->count(); ++i)
      if (titles->objectAtIndex(i)->utf8() == wanted)
        return NSAlertFirstButtonReturn + static_cast<NSModalResponse>(i);
    return static_cast<NSModalResponse>(NSAlertFirstButtonReturn);
  };
}

NS_IMPLEMENT_CLASS(NSAlert, "NSAlert")

void NSAlert::setMessageText(NSString* text)
{
  mMessage = NSRef<NSString>(text != nullptr ? text->copy() : nullptr);
}

void NSAlert::setInformativeText(NSString* text)
{
  mInformative = NSRef<NSString>(text != nullptr ? text->copy() : nullptr);
}

void NSAlert::addButtonWithTitle(NSString* title)
{
  mButtons->addObject(title != nullptr ? title : NSString::string());
}

NSModalResponse NSAlert::runModal()
{
  // Guarantees at least one button, so the first-button fallback below always names a real one.
  if (mButtons->count() == 0) addButtonWithTitle(NSString::stringWithUTF8String("OK"));
  StandIn::AlertResponder responder;
  {
    // The responder is copied here and called after the lock is dropped, so it can call
    // SetAlertResponder or run another alert without deadlock.
    std::lock_guard lock(s_responderMutex);
    responder = Responder();
  }
  NSModalResponse response = responder ? responder(*this) : NSAlertFirstButtonReturn;
  auto count = static_cast<NSModalResponse>(mButtons->count());
  if (response < NSAlertFirstButtonReturn || response >= NSAlertFirstButtonReturn + count)
    response = NSAlertFirstButtonReturn;
  return response;
}

/*
 * Passes unhandled input events and actions along the responder chain. The event methods made by
 * the macro hand the event to the next responder until an override takes it; at the end of the
 * chain it is dropped. An override that wants the event to go on must call the base method.
 */
#include "AppKit/NSResponder.h"

NS_IMPLEMENT_CLASS(NSResponder, "NSResponder")

#define NS_FORWARD_TO_NEXT(method)                                                                 \
  void NSResponder::method(NSEvent* event)                                                         \
  {                                                                                                \
    if (NSResponder* next = nextResponder()) next->method(event);                                  \
  }

NS_FORWARD_TO_NEXT(mouseDown)
NS_FORWARD_TO_NEXT(mouseUp)
NS_FORWARD_TO_NEXT(mouseDragged)
NS_FORWARD_TO_NEXT(rightMouseDown)
NS_FORWARD_TO_NEXT(rightMouseUp)
NS_FORWARD_TO_NEXT(rightMouseDragged)
NS_FORWARD_TO_NEXT(otherMouseDown)
NS_FORWARD_TO_NEXT(otherMouseUp)
NS_FORWARD_TO_NEXT(otherMouseDragged)
NS_FORWARD_TO_NEXT(mouseMoved)
NS_FORWARD_TO_NEXT(scrollWheel)
NS_FORWARD_TO_NEXT(keyDown)
NS_FORWARD_TO_NEXT(keyUp)

bool NSResponder::tryToPerform(SEL action, NSObject* sender)
{
  for (NSResponder* responder = this; responder != nullptr; responder = responder->nextResponder())
    if (responder->respondsToSelector(action))
    {
      // The search stops at the first responder that answers, and nextResponder is not read
      // afterwards, so the action may alter the chain.
      responder->performSelector(action, sender);
      return true;
    }
  return false;
}

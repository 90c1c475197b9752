#pragma once
// The responder chain: a view's next responder is its superview, the content view's is its
// window. Event methods that a responder does not override pass the event to the next responder.

#include "Foundation/NSObject.h"

class NSEvent;

class NS_EXPORT NSResponder : public NSObject
{
  NS_DECLARE_CLASS(NSResponder, NSObject)

  virtual NSResponder* nextResponder() const { return nullptr; }

  virtual bool acceptsFirstResponder() { return false; }
  virtual bool becomeFirstResponder() { return true; }
  virtual bool resignFirstResponder() { return true; }

  virtual void mouseDown(NSEvent* event);
  virtual void mouseUp(NSEvent* event);
  virtual void mouseDragged(NSEvent* event);
  virtual void rightMouseDown(NSEvent* event);
  virtual void rightMouseUp(NSEvent* event);
  virtual void rightMouseDragged(NSEvent* event);
  virtual void otherMouseDown(NSEvent* event);
  virtual void otherMouseUp(NSEvent* event);
  virtual void otherMouseDragged(NSEvent* event);
  virtual void mouseMoved(NSEvent* event);
  virtual void scrollWheel(NSEvent* event);
  virtual void keyDown(NSEvent* event);
  virtual void keyUp(NSEvent* event);

  // Sends the action to the first responder along the chain from this one that answers it;
  // false when none does.
  bool tryToPerform(SEL action, NSObject* sender);

protected:
  NSResponder() = default;
};

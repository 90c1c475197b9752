/*
 * Handles the state and keyboard editing of a text field, telling a delegate as the text changes.
 * Key events enter at keyDown, which builds a proposed text and hands it to edit; there a
 * formatter may replace or refuse it before it is stored and announced. An editing session opens
 * on focus or on the next edit, and closes in endEditing, which turns the text into an object
 * value. The flags mEditing, mChanged and mAllSelected carry the session between calls. Drawing
 * here covers the background.
 */
#include "AppKit/NSTextField.h"

#include "AppKit/NSColor.h"
#include "AppKit/NSEvent.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKit/NSWindow.h"
#include "Foundation/NSFormatter.h"
#include "Foundation/NSNotification.h"
#include "Foundation/NSString.h"

NSString* const NSControlTextDidBeginEditingNotification =
    NSString::constant("NSControlTextDidBeginEditingNotification");
NSString* const NSControlTextDidChangeNotification =
    NSString::constant("NSControlTextDidChangeNotification");
NSString* const NSControlTextDidEndEditingNotification =
    NSString::constant("NSControlTextDidEndEditingNotification");

namespace
{

// Key codes of the keys the field handles itself.
enum : unsigned short
{
  kReturnKey = 36,
  kTabKey = 48,
  kDeleteKey = 51,
  kEscapeKey = 53,
  kEnterKey = 76
};

// The text without its last character (a whole surrogate pair when it ends with one).
std::string WithoutLastCharacter(const std::string& text)
{
  // Steps back over UTF-8 continuation bytes (10xxxxxx), then drops the lead byte too. For "aé",
  // bytes 61 C3 A9, end goes from 3 to 2 and one byte is kept, "a". Empty text stays empty.
  std::size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80)
    --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

} // namespace

NS_IMPLEMENT_CLASS(NSTextField, "NSTextField")

NSTextField::NSTextField()
    : mText(NSString::alloc()->initWithUTF8String("")),
      mTextColor(NSRef<NSColor>::retaining(NSColor::blackColor())),
      mBackgroundColor(NSRef<NSColor>::retaining(NSColor::whiteColor()))
{
}

void NSTextField::setStringValue(NSString* text)
{
  // Null becomes an empty string, so mText stays non-null; intValue and edit use it without a
  // check. The delegate is not told of this change.
  mText =
      NSRef<NSString>(text != nullptr ? text->copy() : NSString::alloc()->initWithUTF8String(""));
  setNeedsDisplay(true);
}

int NSTextField::intValue() const
{
  return mText->intValue();
}

void NSTextField::setFormatter(NSFormatter* formatter)
{
  mFormatter = NSRef<NSFormatter>::retaining(formatter);
}

void NSTextField::setFont(NSFont* font)
{
  mFont = NSRef<NSFont>::retaining(font);
}

void NSTextField::setTextColor(NSColor* color)
{
  mTextColor = NSRef<NSColor>::retaining(color);
}

void NSTextField::setBackgroundColor(NSColor* color)
{
  mBackgroundColor = NSRef<NSColor>::retaining(color);
  setNeedsDisplay(true);
}

void NSTextField::setDrawsBackground(bool draws)
{
  mDrawsBackground = draws;
  setNeedsDisplay(true);
}

bool NSTextField::becomeFirstResponder()
{
  mFocused = true;
  mEditing = true;
  mChanged = false;
  // The first typed character replaces the old text, and a first delete clears it.
  mAllSelected = true;
  return true;
}

bool NSTextField::resignFirstResponder()
{
  // The delegate may drop the last reference to the field while endEditing notifies it, so the
  // field holds itself until the return.
  NSRef<NSTextField> keep = NSRef<NSTextField>::retaining(this);
  mFocused = false;
  endEditing();
  return true;
}

void NSTextField::keyDown(NSEvent* event)
{
  if (!mFocused || (event->modifierFlags() & NSCommandKeyMask) != 0)
  {
    NSView::keyDown(event);
    return;
  }
  NSRef<NSTextField> keep = NSRef<NSTextField>::retaining(this);
  switch (event->keyCode())
  {
  case kReturnKey:
  case kEnterKey:
  case kTabKey:
    // Editing ends but the focus stays, so a further key reaches edit, which opens a new session.
    endEditing();
    return;
  case kEscapeKey:
    return;
  case kDeleteKey:
    // The temporary std::string lives until the whole call ends, so the pointer from c_str() stays
    // valid while the new string is built.
    edit(NSString::stringWithUTF8String(
        mAllSelected ? "" : WithoutLastCharacter(mText->utf8()).c_str()));
    return;
  default:
    break;
  }
  NSString* typed = event->characters();
  if (typed == nullptr || typed->length() == 0) return;
  edit(mAllSelected ? typed : mText->stringByAppendingString(typed));
}

void NSTextField::edit(NSString* proposed)
{
  if (!mEditing)
  {
    mEditing = true;
    mChanged = false;
  }
  NSString* accepted = proposed;
  if (mFormatter)
  {
    // A refused text is swapped for the formatter's replacement. If that is still null, the edit
    // is dropped and the old text stays.
    NSString* replacement = nullptr;
    NSString* error = nullptr;
    if (!mFormatter->isPartialStringValid(proposed, &replacement, &error)) accepted = replacement;
  }
  mAllSelected = false;
  if (accepted == nullptr || accepted->isEqualToString(mText.get())) return;
  mText = NSRef<NSString>(accepted->copy());
  setNeedsDisplay(true);
  // The begin notice goes out once per session, at the first real change and not on focus, and
  // comes before the change notice.
  if (!mChanged)
  {
    mChanged = true;
    notify(NSControlTextDidBeginEditingNotification,
           &NSTextFieldDelegate::controlTextDidBeginEditing);
  }
  notify(NSControlTextDidChangeNotification, &NSTextFieldDelegate::controlTextDidChange);
}

void NSTextField::endEditing()
{
  if (!mEditing) return;
  // Cleared before the delegate is called, so a nested call, or losing focus after Return, sends
  // no second end notice.
  mEditing = false;
  mAllSelected = true;
  if (mFormatter)
  {
    NSObject* value = nullptr;
    // If the formatter cannot parse the text, the previous object value is kept.
    if (mFormatter->getObjectValue(&value, mText.get(), nullptr))
      mObjectValue = NSRef<NSObject>::retaining(value);
  }
  notify(NSControlTextDidEndEditingNotification, &NSTextFieldDelegate::controlTextDidEndEditing);
}

void NSTextField::notify(NSString* name, void (NSTextFieldDelegate::*notice)(NSNotification*))
{
  if (mDelegate != nullptr) (mDelegate->*notice)(NSNotification::notificationWithName(name, this));
}

void NSTextField::drawRect(NSRect)
{
  if (!mDrawsBackground || !mBackgroundColor) return;
  CGContextRef port = NSGraphicsContext::currentContext()->CGContext();
  CGContextSetRGBFillColor(port, mBackgroundColor->redComponent(),
                           mBackgroundColor->greenComponent(), mBackgroundColor->blueComponent(),
                           mBackgroundColor->alphaComponent());
  CGContextFillRect(port, bounds());
}

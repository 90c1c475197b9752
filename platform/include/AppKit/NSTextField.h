#pragma once
// An editable text field. It edits while it is its window's first responder: typed characters
// go through its formatter, Return, Enter or Tab confirm, and losing the focus also ends the
// edit; the delegate hears of each. As on the platform, all the text is selected when the field
// takes the focus (the first character typed replaces it); after that the caret stays at the end.
// The stand-in draws the field's background but no glyphs.

#include "AppKit/NSView.h"
#include "Foundation/NSRef.h"

class NSColor;
class NSFont;
class NSFormatter;
class NSNotification;

enum NSTextAlignment : NSUInteger
{
  NSLeftTextAlignment = 0,
  NSRightTextAlignment = 1,
  NSCenterTextAlignment = 2,
  NSJustifiedTextAlignment = 3,
  NSNaturalTextAlignment = 4
};

enum NSLineBreakMode : NSUInteger
{
  NSLineBreakByWordWrapping = 0,
  NSLineBreakByCharWrapping,
  NSLineBreakByClipping,
  NSLineBreakByTruncatingHead,
  NSLineBreakByTruncatingTail,
  NSLineBreakByTruncatingMiddle
};

enum NSFocusRingType : NSUInteger
{
  NSFocusRingTypeDefault = 0,
  NSFocusRingTypeNone = 1,
  NSFocusRingTypeExterior = 2
};

NS_EXPORT extern NSString* const NSControlTextDidBeginEditingNotification;
NS_EXPORT extern NSString* const NSControlTextDidChangeNotification;
NS_EXPORT extern NSString* const NSControlTextDidEndEditingNotification;

// Each notice's object is the field.
class NS_EXPORT NSTextFieldDelegate
{
public:
  virtual void controlTextDidBeginEditing(NSNotification*) {}
  virtual void controlTextDidChange(NSNotification*) {}
  virtual void controlTextDidEndEditing(NSNotification*) {}

protected:
  virtual ~NSTextFieldDelegate() = default;
};

class NS_EXPORT NSTextField : public NSView
{
  NS_DECLARE_CLASS(NSTextField, NSView)

  NSString* stringValue() const { return mText.get(); }
  void setStringValue(NSString* text);
  int intValue() const;
  // The value the formatter made of the text when the last edit ended; nil without a formatter.
  NSObject* objectValue() const { return mObjectValue.get(); }

  NSFormatter* formatter() const { return mFormatter.get(); }
  void setFormatter(NSFormatter* formatter);
  // Not retained, as delegates are not.
  NSTextFieldDelegate* delegate() const { return mDelegate; }
  void setDelegate(NSTextFieldDelegate* delegate) { mDelegate = delegate; }

  NSFont* font() const { return mFont.get(); }
  void setFont(NSFont* font);
  NSTextAlignment alignment() const { return mAlignment; }
  void setAlignment(NSTextAlignment alignment) { mAlignment = alignment; }
  NSLineBreakMode lineBreakMode() const { return mLineBreakMode; }
  void setLineBreakMode(NSLineBreakMode mode) { mLineBreakMode = mode; }
  NSColor* textColor() const { return mTextColor.get(); }
  void setTextColor(NSColor* color);
  NSColor* backgroundColor() const { return mBackgroundColor.get(); }
  void setBackgroundColor(NSColor* color);
  bool drawsBackground() const { return mDrawsBackground; }
  void setDrawsBackground(bool draws);
  bool isBordered() const { return mBordered; }
  void setBordered(bool bordered) { mBordered = bordered; }
  bool isBezeled() const { return mBezeled; }
  void setBezeled(bool bezeled) { mBezeled = bezeled; }
  bool isEditable() const { return mEditable; }
  void setEditable(bool editable) { mEditable = editable; }
  NSFocusRingType focusRingType() const { return mFocusRingType; }
  void setFocusRingType(NSFocusRingType type) { mFocusRingType = type; }
  bool allowsEditingTextAttributes() const { return mAllowsTextAttributes; }
  void setAllowsEditingTextAttributes(bool allows) { mAllowsTextAttributes = allows; }
  bool isEditing() const { return mEditing; }

  bool acceptsFirstResponder() override { return mEditable; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void keyDown(NSEvent* event) override;
  void drawRect(NSRect dirtyRect) override;

protected:
  NSTextField();

private:
  // Applies an edit that would leave the text proposed, if the formatter allows it.
  void edit(NSString* proposed);
  void endEditing();
  void notify(NSString* name, void (NSTextFieldDelegate::*notice)(NSNotification*));

  NSRef<NSString> mText;
  NSRef<NSObject> mObjectValue;
  NSRef<NSFormatter> mFormatter;
  NSTextFieldDelegate* mDelegate = nullptr;
  NSRef<NSFont> mFont;
  NSRef<NSColor> mTextColor;
  NSRef<NSColor> mBackgroundColor;
  NSTextAlignment mAlignment = NSNaturalTextAlignment;
  NSLineBreakMode mLineBreakMode = NSLineBreakByClipping;
  NSFocusRingType mFocusRingType = NSFocusRingTypeDefault;
  bool mDrawsBackground = true;
  bool mBordered = false;
  bool mBezeled = true;
  bool mEditable = true;
  bool mAllowsTextAttributes = false;
  bool mFocused = false;
  bool mEditing = false;
  bool mChanged = false;
  bool mAllSelected = false;
};

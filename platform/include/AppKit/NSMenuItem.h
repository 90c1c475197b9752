#pragma once
// Menu items: a title, an action (sent to the target or, without one, along the responder chain
// of the view the menu was shown for), a state, an indentation, and possibly a submenu.

#include "Foundation/NSObject.h"
#include "Foundation/NSRef.h"

class NSMenu;
class NSString;

enum : NSInteger
{
  NSMixedState = -1,
  NSOffState = 0,
  NSOnState = 1
};

class NS_EXPORT NSMenuItem : public NSObject
{
  NS_DECLARE_CLASS(NSMenuItem, NSObject)

  static NSMenuItem* separatorItem();
  NSObject* init() override { return initWithTitle(nullptr, nullptr, nullptr); }
  NSMenuItem* initWithTitle(NSString* title, SEL action, NSString* keyEquivalent);

  NSString* title() const { return mTitle.get(); }
  void setTitle(NSString* title);
  SEL action() const { return mAction; }
  void setAction(SEL action) { mAction = action; }
  // Not retained.
  NSObject* target() const { return mTarget; }
  void setTarget(NSObject* target) { mTarget = target; }
  NSString* keyEquivalent() const { return mKeyEquivalent.get(); }
  // The menu that holds the item, or nil.
  NSMenu* menu() const { return mMenu; }
  NSMenu* submenu() const { return mSubmenu.get(); }
  // Retained; the submenu's supermenu becomes the item's menu.
  void setSubmenu(NSMenu* submenu);
  bool hasSubmenu() const { return static_cast<bool>(mSubmenu); }
  bool isSeparatorItem() const { return mSeparator; }
  NSInteger state() const { return mState; }
  void setState(NSInteger state) { mState = state; }
  // 0 to 15; other values are clamped.
  NSInteger indentationLevel() const { return mIndentation; }
  void setIndentationLevel(NSInteger level);
  bool isEnabled() const { return mEnabled; }
  void setEnabled(bool enabled) { mEnabled = enabled; }
  NSInteger tag() const { return mTag; }
  void setTag(NSInteger tag) { mTag = tag; }

protected:
  NSMenuItem() = default;
  ~NSMenuItem() override;

private:
  friend class NSMenu;
  NSRef<NSString> mTitle;
  NSRef<NSString> mKeyEquivalent;
  SEL mAction = nullptr;
  NSObject* mTarget = nullptr;
  NSMenu* mMenu = nullptr;
  NSRef<NSMenu> mSubmenu;
  bool mSeparator = false;
  bool mEnabled = true;
  NSInteger mState = NSOffState;
  NSInteger mIndentation = 0;
  NSInteger mTag = 0;
};

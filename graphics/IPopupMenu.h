// Platform-neutral description of a popup menu. The view layer turns it into a native menu,
// shows it and writes the chosen index back.
#pragma once

#include "core/PtrList.h"
#include "core/StrBuf.h"

class IPopupMenu;

class IPopupMenuItem
{
public:
  enum Flags
  {
    kNoFlags = 0,
    kDisabled = 1,
    kIndented = 2,
    kChecked = 4,
    kSeparator = 8
  };

  explicit IPopupMenuItem(const char* text, int flags = kNoFlags);
  IPopupMenuItem(const char* text, IPopupMenu* submenu);

  const char* GetText() const { return mText.Get(); }
  IPopupMenu* GetSubmenu() const { return mSubmenu; }
  int GetFlags() const { return mFlags; }
  bool GetEnabled() const { return !(mFlags & kDisabled); }
  bool GetIndented() const { return mFlags & kIndented; }
  bool GetChecked() const { return mFlags & kChecked; }
  bool GetIsSeparator() const { return mFlags & kSeparator; }

  void SetChecked(bool checked);

private:
  StrBuf mText;
  IPopupMenu* mSubmenu; // not owned: its creator keeps it alive while the menu is shown
  int mFlags;
};

class IPopupMenu
{
public:
  IPopupMenu() = default;
  ~IPopupMenu();
  IPopupMenu(const IPopupMenu&) = delete;
  IPopupMenu& operator=(const IPopupMenu&) = delete;

  // Index -1 appends; any other index inserts at that position clamped to 0..count.
  IPopupMenuItem* AddItem(IPopupMenuItem* item, int index = -1);
  IPopupMenuItem* AddItem(const char* text, int index = -1, int flags = IPopupMenuItem::kNoFlags);
  IPopupMenuItem* AddItem(const char* text, int index, IPopupMenu* submenu);
  IPopupMenuItem* AddItem(const char* text, IPopupMenu* submenu);
  IPopupMenuItem* AddSeparator(int index = -1);

  IPopupMenuItem* GetItem(int index) const;
  const char* GetItemText(int index) const;
  int GetNItems() const;

  int GetPrefix() const { return mPrefix; }
  void SetPrefix(int prefix);

  bool CheckItem(int index, bool checked);
  void CheckItemAlone(int index);
  bool IsItemChecked(int index) const;

  int GetChosenItemIdx() const { return mChosenItemIdx; }
  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }

private:
  int mPrefix = 0; // 0 none, 1 "%1d: ", 2 "%02d: ", 3 "%03d: " in front of each title
  int mChosenItemIdx = -1;
  PtrList<IPopupMenuItem> mItems; // owned
};

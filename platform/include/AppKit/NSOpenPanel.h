#pragma once
// The open panel: the user picks existing files (or folders, when allowed). An answer the panel
// would not have let the user pick (a missing file, a folder, a file of another type, several
// files without multiple selection) cancels it.

#include "AppKit/NSSavePanel.h"

class NS_EXPORT NSOpenPanel : public NSSavePanel
{
  NS_DECLARE_CLASS(NSOpenPanel, NSSavePanel)

  static NSOpenPanel* openPanel();

  bool canChooseFiles() const { return mChooseFiles; }
  void setCanChooseFiles(bool can) { mChooseFiles = can; }
  bool canChooseDirectories() const { return mChooseDirectories; }
  void setCanChooseDirectories(bool can) { mChooseDirectories = can; }
  // Symbolic links in the choice are resolved to what they point at.
  bool resolvesAliases() const { return mResolvesAliases; }
  void setResolvesAliases(bool resolves) { mResolvesAliases = resolves; }
  bool allowsMultipleSelection() const { return mMultiple; }
  void setAllowsMultipleSelection(bool allows) { mMultiple = allows; }

  NSModalResponse runModal() override;
  NSArray<NSURL>* URLs() const { return mChosen.get(); }

protected:
  NSOpenPanel() = default;

private:
  bool mChooseFiles = true;
  bool mChooseDirectories = false;
  bool mResolvesAliases = true;
  bool mMultiple = false;
};

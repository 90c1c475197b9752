/*
 * Lets code written against IGraphics run where there is no display. The inherited constructors
 * build the context, and the stubs keep no state, so they can be called in any order.
 */
#pragma once
// An editor context without a window system: every platform operation does nothing and
// answers "none". Suites derive from it and play only the parts they observe.

#include "graphics/IGraphics.h"

class WindowlessGraphics : public IGraphics
{
public:
  using IGraphics::IGraphics;

  // Reports success, unlike the other bool overrides here, which answer false.
  bool DrawScreen(IRECT*) override { return true; }
  void ForceEndUserEdit() override {}
  int ShowMessageBox(const char*, const char*, int) override { return 0; }
  IPopupMenu* CreateIPopupMenu(IPopupMenu*, IRECT*) override { return nullptr; }
  void CreateTextEntry(IControl*, IText*, IRECT*, const char*, IParam*) override {}
  // The path queries answer through the buffer, so each overwrites what the caller had left in it.
  void HostPath(StrBuf* path) override { path->Set(""); }
  void PluginPath(StrBuf* path) override { path->Set(""); }
  void DesktopPath(StrBuf* path) override { path->Set(""); }
  void AppSupportPath(StrBuf* path, bool) override { path->Set(""); }
  void SandboxSafeAppSupportPath(StrBuf* path) override { path->Set(""); }
  void PromptForFile(StrBuf*, EFileAction, StrBuf*, const char*) override {}
  bool PromptForColor(IColor*, const char*) override { return false; }
  bool OpenURL(const char*, const char*, const char*, const char*) override { return false; }
  // Overriding this one signature hides the base class's other OpenWindow overloads; the
  // using-declaration after it makes them callable again.
  void* OpenWindow(void*) override { return nullptr; }
  using IGraphics::OpenWindow;
  void CloseWindow() override {}
  void* GetWindow() override { return nullptr; }
  bool GetTextFromClipboard(StrBuf*) override { return false; }
  void UpdateTooltips() override {}
  KitBitmap* OSLoadBitmap(int, const char*) override { return nullptr; }
};

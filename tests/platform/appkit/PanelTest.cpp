// Alerts and file panels through their responders.

#include <AppKit/NSAlert.h>
#include <AppKit/NSOpenPanel.h>
#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSString.h>
#include <Foundation/NSURL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// Runs alerts and file panels without a user: a responder installed through StandIn answers each
// runModal, and the tests compare the returned code and the panel's URLs with that answer. The
// fixture writes a few real files, a folder and a symbolic link, because an open panel judges an
// answer by what is on disk. A responder is not tied to one panel or alert, so the fixture clears
// both kinds after each test and removes its directory.
NSString* S(const char* text)
{
  return NSString::stringWithUTF8String(text);
}

class PanelTest : public ::testing::Test
{
protected:
  PanelTest()
  {
    // The process id keeps two runs of the test binary apart: process 4711 works in
    // appkit-panels-4711. Tests in one process share the name, so each must remove the directory
    // before the next one starts.
    mDir = std::filesystem::temp_directory_path() / ("appkit-panels-" + std::to_string(getpid()));
    std::filesystem::create_directories(mDir / "folder");
    std::ofstream(mDir / "preset.fxp") << "x";
    std::ofstream(mDir / "notes.txt") << "x";
    // create_symlink throws if the name already exists, so a directory left behind under the same
    // name would fail the constructor.
    std::filesystem::create_symlink(mDir / "preset.fxp", mDir / "link.fxp");
  }
  ~PanelTest() override
  {
    // The responders capture locals of the test body by reference, and these are gone by now. Left
    // installed, a later runModal would call into dead variables.
    StandIn::SetPanelResponder({});
    StandIn::SetAlertResponder({});
    std::filesystem::remove_all(mDir);
  }

  NSURL* dirURL() { return NSURL::fileURLWithPath(S(mDir.c_str())); }
  NSArray<NSString>* fxp() { return NSArray<NSString>::arrayWithObjects({S("fxp")}); }

  // Declared first, so it is destroyed last: the autoreleased panels, alerts and strings live
  // until the fixture's other members are gone.
  NSAutoreleasePool mPool;
  std::filesystem::path mDir;
};

TEST_F(PanelTest, AlertsAnswerTheButtonTheResponderPresses)
{
  NSAlert* alert = NSAutoreleased(NSAlert::alloc());
  alert->setMessageText(S("Caption"));
  alert->setInformativeText(S("Text"));
  alert->setAlertStyle(NSInformationalAlertStyle);
  alert->addButtonWithTitle(S("Yes"));
  alert->addButtonWithTitle(S("No"));
  alert->addButtonWithTitle(S("Cancel"));
  // With no responder installed an alert answers its first button, here "Yes".
  EXPECT_EQ(alert->runModal(), NSAlertFirstButtonReturn);

  // "No" was added second, so pressing it gives the second button's code. Codes follow the order
  // of addButtonWithTitle, not the titles.
  StandIn::SetAlertResponder(StandIn::PressButtonTitled("No"));
  EXPECT_EQ(alert->runModal(), NSAlertSecondButtonReturn);
  StandIn::SetAlertResponder(
      [](NSAlert& a)
      {
        EXPECT_STREQ(a.messageText()->UTF8String(), "Caption");
        EXPECT_EQ(a.alertStyle(), NSInformationalAlertStyle);
        return NSAlertThirdButtonReturn;
      });
  EXPECT_EQ(alert->runModal(), NSAlertThirdButtonReturn);
  // Codes count up from NSAlertFirstButtonReturn, which is 1000, so 1009 would be a tenth button.
  // The alert has three, and the answer falls back to the first.
  StandIn::SetAlertResponder([](NSAlert&) { return NSModalResponse{1009}; });
  EXPECT_EQ(alert->runModal(), NSAlertFirstButtonReturn);

  NSAlert* bare = NSAutoreleased(NSAlert::alloc());
  StandIn::SetAlertResponder({});
  EXPECT_EQ(bare->runModal(), NSAlertFirstButtonReturn);
  // An alert that was given no buttons has one titled OK once it has run, so there is always a
  // first button to answer.
  EXPECT_STREQ(bare->buttonTitles()->firstObject()->UTF8String(), "OK");
}

TEST_F(PanelTest, ThePanelsAreCancelledByDefault)
{
  NSSavePanel* save = NSSavePanel::savePanel();
  EXPECT_EQ(save->runModal(), NSModalResponseCancel);
  // After a cancel a save panel has a null URL, while an open panel has an empty array that can
  // still be asked for its count.
  EXPECT_EQ(save->URL(), nullptr);
  NSOpenPanel* open = NSOpenPanel::openPanel();
  EXPECT_EQ(open->runModal(), NSModalResponseCancel);
  EXPECT_EQ(open->URLs()->count(), 0u);
}

TEST_F(PanelTest, ASavePanelAddsTheFirstAllowedExtension)
{
  struct Case
  {
    const char* answer;
    bool allowOthers;
    std::string expected;
  };
  // "bank" gains the extension. "bank.FXP" is left alone, so case does not matter in the
  // comparison. "bank.txt" has the extension appended rather than replaced, unless other types are
  // allowed.
  for (Case c : {Case{"bank", false, "/bank.fxp"}, Case{"bank.FXP", false, "/bank.FXP"},
                 Case{"bank.txt", false, "/bank.txt.fxp"}, Case{"bank.txt", true, "/bank.txt"}})
  {
    NSSavePanel* panel = NSSavePanel::savePanel();
    panel->setDirectoryURL(dirURL());
    panel->setNameFieldStringValue(S("start"));
    panel->setAllowedFileTypes(fxp());
    panel->setAllowsOtherFileTypes(c.allowOthers);
    std::string answer = c.answer;
    StandIn::SetPanelResponder(
        [&](NSSavePanel& p)
        {
          EXPECT_STREQ(p.nameFieldStringValue()->UTF8String(), "start");
          EXPECT_STREQ(p.directoryURL()->path()->UTF8String(), mDir.c_str());
          // The answer is a bare name, which the panel joins to its directory: "bank" ends up as
          // mDir plus "/bank.fxp".
          return std::vector<std::string>{answer};
        });
    // An ASSERT, because URL() is null after a cancel and the next line dereferences it.
    ASSERT_EQ(panel->runModal(), NSModalResponseOK) << c.answer;
    EXPECT_EQ(panel->URL()->path()->utf8(), mDir.string() + c.expected);
  }
}

TEST_F(PanelTest, AnOpenPanelTakesOnlyWhatItsUserCouldPick)
{
  std::string preset = (mDir / "preset.fxp").string();
  struct Case
  {
    std::vector<std::string> answer;
    bool directories;
    bool multiple;
    bool accepted;
  };
  // Each refused case breaks one rule: the file does not exist, its extension is not allowed, it
  // is a folder while directories are off, or there are two names while multiple selection is off.
  // The folder passes once directories are on, although it has no fxp extension.
  for (const Case& c : {
           Case{{"preset.fxp"}, false, false, true},
           Case{{"missing.fxp"}, false, false, false},
           Case{{"notes.txt"}, false, false, false},
           Case{{"folder"}, false, false, false},
           Case{{"folder"}, true, false, true},
           Case{{"preset.fxp", "link.fxp"}, false, false, false},
           Case{{"preset.fxp", "link.fxp"}, false, true, true},
       })
  {
    NSOpenPanel* panel = NSOpenPanel::openPanel();
    panel->setDirectoryURL(dirURL());
    panel->setAllowedFileTypes(fxp());
    panel->setCanChooseDirectories(c.directories);
    panel->setAllowsMultipleSelection(c.multiple);
    // One responder type serves both panels, so it receives the open panel as an NSSavePanel.
    StandIn::SetPanelResponder([&](NSSavePanel&) { return c.answer; });
    EXPECT_EQ(panel->runModal(), c.accepted ? NSModalResponseOK : NSModalResponseCancel)
        << c.answer.front();
    // A refusal is all or nothing: two good names with multiple selection off leave 0 URLs, not
    // the first one.
    EXPECT_EQ(panel->URLs()->count(), c.accepted ? c.answer.size() : 0u);
  }
}

TEST_F(PanelTest, AnOpenPanelResolvesLinksWhenAsked)
{
  for (bool resolve : {true, false})
  {
    NSOpenPanel* panel = NSOpenPanel::openPanel();
    panel->setResolvesAliases(resolve);
    // No directory is set on this panel, so the answer is a full path.
    StandIn::SetPanelResponder([&](NSSavePanel&)
                               { return std::vector<std::string>{(mDir / "link.fxp").string()}; });
    ASSERT_EQ(panel->runModal(), NSModalResponseOK);
    // The temporary directory may itself be reached through a link, and resolving follows links in
    // the whole path. The expected text therefore starts from the canonical directory, not from
    // mDir.
    std::string expected = std::filesystem::canonical(mDir).string() + "/preset.fxp";
    if (!resolve) expected = (mDir / "link.fxp").string();
    EXPECT_EQ(panel->URLs()->firstObject()->path()->utf8(), expected);
  }
}

} // namespace

// TOVRIX's editor in the X11 window host on a virtual X server of the test's own: the window
// it makes inside a parent window, the pixels the server shows against the back buffer, pointer
// input sent through XTest as a user would, the host's port events, and what closing leaves.
// The editor's plug-in object is the LV2 UI's (TOVRIXEditorPlug on the UI adapter); its host
// functions record what the editor sends.

#include "XvfbServer.h"

#include "ParameterTable.h"
#include "TOVRIXEditor.h"
#include "graphics/IControl.h"
#include "graphics/x11/IGraphicsX11.h"
#include "graphics/x11/X11ErrorTrap.h"
#include "lv2/ui/IEffectLV2UI.h"
#include "lv2/ui/LV2UIInstance.h"

#include <ImagingKit/KitSysBitmap.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kStereoURI = "urn:palisadesignals:tovrix:stereo";

// What the editor sent to its host; `order` spells writes and touches as they came: "W" a
// write, "+" touch on, "-" touch off.
struct HostRecord
{
  std::vector<std::pair<uint32_t, float>> writes;
  std::vector<std::pair<uint32_t, bool>> touches;
  std::string order;
};

void RecordWrite(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                 const void* buffer)
{
  ASSERT_EQ(format, 0u);
  ASSERT_EQ(size, sizeof(float));
  auto* record = static_cast<HostRecord*>(controller);
  record->writes.emplace_back(port, *static_cast<const float*>(buffer));
  record->order += 'W';
}

void RecordTouch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
{
  auto* record = static_cast<HostRecord*>(handle);
  record->touches.emplace_back(port, grabbed);
  record->order += grabbed ? '+' : '-';
}

// The host's own X error handler: counts what reaches it.
int gHostErrors = 0;
int CountHostError(Display*, XErrorEvent*)
{
  ++gHostErrors;
  return 0;
}

// A window id the server knows no window of.
Window GoneWindow(Display* display)
{
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, window);
  XSync(display, False);
  return window;
}

int OpenDescriptors()
{
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

// Pixels of the editor's window, whatever its size, that differ from what the editor paints
// there (red, green and blue compared): its back buffer at the top-left corner, the background
// colour beyond it; read through the given connection.
int DifferingPixels(Display* display, IGraphicsX11& graphics)
{
  XWindowAttributes attributes{};
  EXPECT_TRUE(XGetWindowAttributes(display, graphics.GetXWindow(), &attributes));
  XImage* image =
      XGetImage(display, graphics.GetXWindow(), 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  EXPECT_NE(image, nullptr);
  if (image == nullptr) return -1;
  const KitBitmap& back = *graphics.GetDrawBitmap();
  const IColor& background = graphics.GetBackgroundColor();
  int differing = 0;
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
    {
      const unsigned long shown = XGetPixel(image, x, y);
      const bool inside = x < kEditorWidth && y < kEditorHeight;
      const KitPixel p = inside ? back.getBits()[y * back.getRowSpan() + x]
                                : KitPackPixel(255, background.R, background.G, background.B);
      const unsigned long expected = static_cast<unsigned long>(KitPixelR(p)) << 16 |
                                     static_cast<unsigned long>(KitPixelG(p)) << 8 |
                                     static_cast<unsigned long>(KitPixelB(p));
      differing += (shown & 0xFFFFFF) != expected;
    }
  XDestroyImage(image);
  return differing;
}

class X11EditorTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { sServer = new XvfbServer(); }
  static void TearDownTestSuite() { delete std::exchange(sServer, nullptr); }

  void SetUp() override
  {
    ASSERT_TRUE(sServer->Running()) << sServer->Error();
    mDisplay = XOpenDisplay(sServer->Display().c_str());
    ASSERT_NE(mDisplay, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(mDisplay, &event, &error, &major, &minor));
    // The host's window the editor is embedded in, at the screen's corner (no window manager
    // moves it), so screen and editor coordinates agree.
    mParent =
        XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 300, 700, 0, 0, 0x404040);
    XMapWindow(mDisplay, mParent);
    XSync(mDisplay, False);

    mPlug = MakeEditorPlug();
    mTouch = LV2UI_Touch{&mRecord, RecordTouch};
    ASSERT_TRUE(mPlug->Connect(kStereoURI, RecordWrite, &mRecord, &mTouch));
    mGraphics = mPlug->GetGUI<IGraphicsX11>();
    ASSERT_NE(mGraphics, nullptr);
  }

  void TearDown() override
  {
    mPlug.reset();
    if (mDisplay != nullptr)
    {
      XDestroyWindow(mDisplay, mParent);
      XCloseDisplay(mDisplay);
    }
  }

  void Open()
  {
    ASSERT_NE(mGraphics->OpenWindow(reinterpret_cast<void*>(mParent)), nullptr);
    // The first exposure draws every control.
    Pump(300);
  }

  // Runs the host's idle calls for a while, as a host does between a user's actions.
  void Pump(int milliseconds)
  {
    XSync(mDisplay, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
    {
      mGraphics->Idle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  int DifferingPixels() { return ::DifferingPixels(mDisplay, *mGraphics); }

  std::vector<KitPixel> BackBufferPixels() const
  {
    const KitBitmap& back = *mGraphics->GetDrawBitmap();
    std::vector<KitPixel> pixels;
    for (int y = 0; y < back.getHeight(); ++y)
      pixels.insert(pixels.end(), back.getBits() + y * back.getRowSpan(),
                    back.getBits() + y * back.getRowSpan() + back.getWidth());
    return pixels;
  }

  // A window of another colour over the area of the screen, as a menu or a dialog a host shows,
  // then closed again: the server leaves the editor's window to repaint what it covered.
  void CoverAndClose(int x, int y, int width, int height)
  {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF00FF;
    const Window cover =
        XCreateWindow(mDisplay, DefaultRootWindow(mDisplay), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(mDisplay, cover);
    XSync(mDisplay, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XDestroyWindow(mDisplay, cover);
    XSync(mDisplay, False);
  }

  // The control bound to the parameter.
  IControl* ControlOf(int paramIdx) const
  {
    for (int i = 0; i < mGraphics->GetNControls(); ++i)
      if (mGraphics->GetControl(i)->ParamIdx() == paramIdx) return mGraphics->GetControl(i);
    return nullptr;
  }

  // A press in the middle of the parameter's control, an upward drag by `rise` pixels in steps
  // of 2 with the host idling between them, and a release.
  void DragUp(int paramIdx, int rise, bool shift = false)
  {
    const IRECT* rect = ControlOf(paramIdx)->GetRECT();
    const int x = static_cast<int>(rect->MW()), y = static_cast<int>(rect->MH());
    const KeyCode shiftKey = XKeysymToKeycode(mDisplay, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(mDisplay, shiftKey, True, CurrentTime);
    XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
    Pump(20);
    for (int d = 2; d <= rise; d += 2)
    {
      XTestFakeMotionEvent(mDisplay, -1, x, y - d, CurrentTime);
      Pump(10);
    }
    XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(mDisplay, shiftKey, False, CurrentTime);
    Pump(100);
  }

  uint32_t Port(int paramIdx) const { return mPlug->Layout().Control(paramIdx); }

  static XvfbServer* sServer;
  Display* mDisplay = nullptr;
  Window mParent = 0;
  HostRecord mRecord;
  LV2UI_Touch mTouch{};
  std::unique_ptr<IEffectLV2UI> mPlug;
  IGraphicsX11* mGraphics = nullptr;
};

XvfbServer* X11EditorTest::sServer = nullptr;

TEST_F(X11EditorTest, AWindowOfTheEditorsSizeAppearsInTheParentShowingTheBackBuffer)
{
  Open();
  const Window window = mGraphics->GetXWindow();
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(mDisplay, window, &attributes));
  EXPECT_EQ(attributes.width, kEditorWidth);
  EXPECT_EQ(attributes.height, kEditorHeight);
  EXPECT_EQ(attributes.map_state, IsViewable);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  ASSERT_TRUE(XQueryTree(mDisplay, window, &root, &parent, &children, &n));
  if (children != nullptr) XFree(children);
  EXPECT_EQ(parent, mParent);
  // Xvfb runs on this machine: the image is shared with it.
  EXPECT_TRUE(mGraphics->UsesSharedMemory());
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(X11EditorTest, DraggingAKnobUpChangesItsParameterInTheHostWithOneGesture)
{
  Open();
  const double before = mPlug->GetParam(kGainL)->GetValue();
  DragUp(kGainL, 40);
  const double after = mPlug->GetParam(kGainL)->GetValue();
  EXPECT_GT(after, before + 1.0);

  ASSERT_FALSE(mRecord.writes.empty());
  for (const auto& [port, value] : mRecord.writes)
    EXPECT_EQ(port, Port(kGainL));
  EXPECT_FLOAT_EQ(mRecord.writes.back().second, static_cast<float>(after));
  const std::vector<std::pair<uint32_t, bool>> gesture{{Port(kGainL), true}, {Port(kGainL), false}};
  EXPECT_EQ(mRecord.touches, gesture);
  // The knob's new frame is on the screen after the next tick.
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(X11EditorTest, ShiftMakesTheSameDragTenTimesFiner)
{
  Open();
  // Short enough that the coarse drag stays inside the range.
  DragUp(kGainM, 16);
  const double coarse = ControlOf(kGainM)->GetValue() - 0.5;
  DragUp(kGainH, 16, true);
  const double fine = ControlOf(kGainH)->GetValue() - 0.5;
  ASSERT_GT(coarse, 0.0);
  EXPECT_NEAR(fine, coarse / 10.0, 1e-9);
}

TEST_F(X11EditorTest, WheelButtonsStepTheKnobUnderThePointer)
{
  Open();
  const IRECT* rect = ControlOf(kGainL)->GetRECT();
  XTestFakeMotionEvent(mDisplay, -1, static_cast<int>(rect->MW()), static_cast<int>(rect->MH()),
                       CurrentTime);
  for (int i = 0; i < 3; ++i)
  {
    XTestFakeButtonEvent(mDisplay, 4, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay, 4, False, CurrentTime);
  }
  XTestFakeButtonEvent(mDisplay, 5, True, CurrentTime);
  XTestFakeButtonEvent(mDisplay, 5, False, CurrentTime);
  Pump(100);
  EXPECT_NEAR(ControlOf(kGainL)->GetValue(), 0.5 + 2 * 0.01, 1e-9);
}

// Every way of the pointer to change a control is a gesture of its own or inside one: touch on,
// writes, touch off, never a write outside or a release unmatched.
TEST_F(X11EditorTest, EveryInputKeepsWritesInsidePairedGestures)
{
  struct Case
  {
    const char* what;
    int paramIdx;
    std::vector<unsigned int> buttons; // pressed and released in turn, quickly
    const char* order;
  };
  const Case cases[] = {
      // The second press is a double click: the switch toggles again, the knob goes back to
      // its default.
      {"double click on the bypass switch", kBypass, {1, 1}, "+W-+W-"},
      {"double click on a knob", kGainL, {1, 1}, "+-+W-"},
      {"triple click on a width switch", kMiq, {1, 1, 1}, "+W-+W-+W-"},
      {"wheel steps on a knob", kGainM, {4, 4, 5}, "+W-+W-+W-"},
  };
  Open();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    if (c.paramIdx == kGainL)
    {
      // Away from its default, so that the double click has something to restore.
      const float gain = 5.0f;
      mPlug->PortEvent(Port(kGainL), sizeof gain, 0, &gain);
    }
    Pump(50);
    mRecord = HostRecord();
    const IRECT* rect = ControlOf(c.paramIdx)->GetRECT();
    XTestFakeMotionEvent(mDisplay, -1, static_cast<int>(rect->MW()), static_cast<int>(rect->MH()),
                         CurrentTime);
    for (const unsigned int button : c.buttons)
    {
      XTestFakeButtonEvent(mDisplay, button, True, CurrentTime);
      XTestFakeButtonEvent(mDisplay, button, False, CurrentTime);
    }
    Pump(100);
    EXPECT_EQ(mRecord.order, c.order);
    for (const auto& [port, grabbed] : mRecord.touches)
      EXPECT_EQ(port, Port(c.paramIdx));
    for (const auto& [port, value] : mRecord.writes)
      EXPECT_EQ(port, Port(c.paramIdx));
  }
}

TEST_F(X11EditorTest, PortEventsSetTheControlsAndShowOnTheNextTick)
{
  Open();
  struct Case
  {
    float value;
    double shown; // the GainL control's normalized value afterwards
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {{8.0f, 0.75}, {nan, 0.75}, {100.0f, 1.0}, {-16.0f, 0.0}, {4.0f, 0.625}};
  for (const Case& c : cases)
  {
    mPlug->PortEvent(Port(kGainL), sizeof(float), 0, &c.value);
    Pump(100);
    EXPECT_DOUBLE_EQ(ControlOf(kGainL)->GetValue(), c.shown) << "port event " << c.value;
    EXPECT_EQ(DifferingPixels(), 0) << "port event " << c.value;
  }
  // The bypass port is a toggle: on above 0, as the plug-in reads it.
  for (const auto& [value, shown] : {std::pair{0.3f, 1.0}, {-0.5f, 0.0}, {0.001f, 1.0}})
  {
    mPlug->PortEvent(Port(kBypass), sizeof(float), 0, &value);
    EXPECT_EQ(mPlug->GetParam(kBypass)->GetValue(), shown) << "bypass port event " << value;
    EXPECT_EQ(ControlOf(kBypass)->GetValue(), shown) << "bypass port event " << value;
  }
  // Not the float protocol, not one float, or not a parameter's port: nothing changes.
  const float two = 2.0f;
  const double eight = 8.0;
  mPlug->PortEvent(Port(kGainL), sizeof(float), 1, &two);
  mPlug->PortEvent(Port(kGainL), sizeof(double), 0, &eight);
  mPlug->PortEvent(mPlug->Layout().Enabled(), sizeof(float), 0, &two);
  mPlug->PortEvent(0, sizeof(float), 0, &two);
  EXPECT_DOUBLE_EQ(mPlug->GetParam(kGainL)->GetValue(), 4.0);
  // The host's own changes are not echoed back to it.
  EXPECT_TRUE(mRecord.writes.empty());
}

TEST_F(X11EditorTest, AWindowTheHostMakesLargerShowsTheEditorAndTheBackgroundColourAfterAMenu)
{
  Open();
  // The editor asks for its own size, also inside a parent.
  XSizeHints hints{};
  long supplied = 0;
  EXPECT_TRUE(XGetWMNormalHints(mDisplay, mGraphics->GetXWindow(), &hints, &supplied));
  EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
  EXPECT_EQ(hints.min_width, kEditorWidth);
  EXPECT_EQ(hints.max_width, kEditorWidth);
  EXPECT_EQ(hints.min_height, kEditorHeight);
  EXPECT_EQ(hints.max_height, kEditorHeight);
  EXPECT_NE(mGraphics->GetBackgroundColor(), IColor(255, 0xFF, 0x00, 0xFF));

  // A host that makes it as wide as its toolbar, as Ardour does, then a menu over all of it.
  XResizeWindow(mDisplay, mGraphics->GetXWindow(), 292, 660);
  Pump(100);
  CoverAndClose(0, 0, 300, 700);
  Pump(100);
  EXPECT_EQ(DifferingPixels(), 0);
}

// The host's changes (a preset's port events) arrive, and before the next tick a menu and its
// submenu, closed over the top of the window, expose it twice: the knobs below the menus must
// still show their new values.
TEST_F(X11EditorTest, PortEventsFollowedByTwoExposuresOfAnotherAreaStillReachTheWindow)
{
  Open();
  const float raised = 7.0f;
  mPlug->PortEvent(Port(kGainL), sizeof raised, 0, &raised);
  Pump(100);
  ASSERT_EQ(DifferingPixels(), 0);
  const float zero = 0.0f;
  mPlug->PortEvent(Port(kGainL), sizeof zero, 0, &zero);
  mPlug->PortEvent(Port(kFreqL), sizeof raised, 0, &raised);
  CoverAndClose(0, 0, kEditorWidth, 100);
  CoverAndClose(20, 40, kEditorWidth, 60);
  Pump(100);
  EXPECT_DOUBLE_EQ(ControlOf(kGainL)->GetValue(), 0.5);
  EXPECT_EQ(DifferingPixels(), 0);
  // What the window shows is the picture of every control drawn afresh.
  const std::vector<KitPixel> shown = BackBufferPixels();
  mGraphics->SetAllControlsDirty();
  Pump(100);
  const std::vector<KitPixel> fresh = BackBufferPixels();
  EXPECT_EQ(std::inner_product(shown.begin(), shown.end(), fresh.begin(), 0, std::plus<>(),
                               std::not_equal_to<>()),
            0);
}

TEST_F(X11EditorTest, ClosingLeavesNoWindowAndNoConnection)
{
  const int descriptors = OpenDescriptors();
  Open();
  const Window window = mGraphics->GetXWindow();
  EXPECT_GT(OpenDescriptors(), descriptors);
  mGraphics->CloseWindow();
  EXPECT_FALSE(mGraphics->WindowIsOpen());
  EXPECT_FALSE(mGraphics->Idle());
  EXPECT_EQ(OpenDescriptors(), descriptors);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  ASSERT_TRUE(XQueryTree(mDisplay, mParent, &root, &parent, &children, &n));
  if (children != nullptr) XFree(children);
  EXPECT_EQ(n, 0u) << "window " << window << " is still there";
  // The controls stay for the next window.
  Open();
  EXPECT_EQ(DifferingPixels(), 0);
}

TEST_F(X11EditorTest, AParentDestroyedFirstTakesTheWindowWithItWithoutAnError)
{
  Open();
  XDestroyWindow(mDisplay, mParent);
  XSync(mDisplay, False);
  // An X error on the editor's connection would end the process here.
  mGraphics->CloseWindow();
  EXPECT_FALSE(mGraphics->WindowIsOpen());
  // A parent for TearDown to destroy.
  mParent = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
}

// A ui:parent that is no window: the editor's X errors stay on its own connection (Xlib's
// default handler would end the process), the host's handler hears none of them but still
// hears its own, and the host gets no window, or no UI through the descriptor.
TEST_F(X11EditorTest, ABadParentGetsNoWindowAndNoErrorReachesTheHost)
{
  gHostErrors = 0;
  const XErrorHandler previous = XSetErrorHandler(CountHostError);
  const Window gone = GoneWindow(mDisplay);
  EXPECT_EQ(mGraphics->OpenWindow(reinterpret_cast<void*>(gone)), nullptr);
  EXPECT_FALSE(mGraphics->WindowIsOpen());
  EXPECT_FALSE(mGraphics->Idle());

  const LV2UI_Descriptor* descriptor = LV2UIInstance::Descriptor();
  const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*>(gone)};
  const LV2_Feature* const features[] = {&parent, nullptr};
  LV2UI_Widget widget = nullptr;
  EXPECT_EQ(
      descriptor->instantiate(descriptor, kStereoURI, "", RecordWrite, &mRecord, &widget, features),
      nullptr);
  EXPECT_EQ(gHostErrors, 0);

  // The host's handler is its own again, and its own connection's errors reach it.
  XWindowAttributes attributes{};
  EXPECT_FALSE(XGetWindowAttributes(mDisplay, gone, &attributes));
  EXPECT_EQ(gHostErrors, 1);
  EXPECT_EQ(XSetErrorHandler(previous), CountHostError);
}

// While the editor's trap is set, an error of its connection is caught there, one of another
// connection goes to the handler set before.
TEST_F(X11EditorTest, TheErrorTrapTakesOnlyItsOwnConnectionsErrors)
{
  gHostErrors = 0;
  const XErrorHandler previous = XSetErrorHandler(CountHostError);
  Display* editor = XOpenDisplay(sServer->Display().c_str());
  ASSERT_NE(editor, nullptr);
  {
    X11ErrorTrap trap(editor);
    XWindowAttributes attributes{};
    EXPECT_FALSE(XGetWindowAttributes(mDisplay, GoneWindow(mDisplay), &attributes));
    EXPECT_EQ(gHostErrors, 1);
    EXPECT_FALSE(trap.Caught());
    {
      X11ErrorTrap inner(editor);
      EXPECT_FALSE(XGetWindowAttributes(editor, GoneWindow(editor), &attributes));
      EXPECT_TRUE(inner.Caught());
    }
    EXPECT_FALSE(trap.Caught());
    XMapWindow(editor, GoneWindow(editor));
    XSync(editor, False);
    EXPECT_TRUE(trap.Caught());
    EXPECT_EQ(gHostErrors, 1);
  }
  XCloseDisplay(editor);
  EXPECT_EQ(XSetErrorHandler(previous), CountHostError);
}

// Null pointers a host should not give: no extension, features without a URI are skipped.
TEST_F(X11EditorTest, NullPointersFromTheHostCrashNothing)
{
  const LV2UI_Descriptor* descriptor = LV2UIInstance::Descriptor();
  EXPECT_EQ(descriptor->extension_data(nullptr), nullptr);
  const LV2_Feature nameless{nullptr, nullptr};
  const LV2_Feature parent{LV2_UI__parent, reinterpret_cast<void*>(mParent)};
  const LV2_Feature* const features[] = {&nameless, &parent, nullptr};
  LV2UI_Widget widget = nullptr;
  LV2UI_Handle handle =
      descriptor->instantiate(descriptor, kStereoURI, "", RecordWrite, &mRecord, &widget, features);
  ASSERT_NE(handle, nullptr);
  Window root = 0, parentOfWidget = 0, *children = nullptr;
  unsigned int n = 0;
  ASSERT_TRUE(XQueryTree(mDisplay, static_cast<Window>(reinterpret_cast<std::uintptr_t>(widget)),
                         &root, &parentOfWidget, &children, &n));
  if (children != nullptr) XFree(children);
  EXPECT_EQ(parentOfWidget, mParent);
  descriptor->cleanup(handle);
}

// Without a window: which plug-in the editor serves fixes the port of each parameter.
TEST(LV2EditorPorts, AChangeIsWrittenToThePortOfTheServedPluginsWidth)
{
  struct Case
  {
    const char* uri;
    uint32_t gainLPort;
  };
  for (const Case& c : {Case{"urn:palisadesignals:tovrix:mono", 2}, Case{kStereoURI, 4}})
  {
    std::unique_ptr<IEffectLV2UI> plug = MakeEditorPlug();
    HostRecord record;
    ASSERT_TRUE(plug->Connect(c.uri, RecordWrite, &record, nullptr)) << c.uri;
    plug->SetParameterFromGUI(kGainL, 0.75);
    const std::vector<std::pair<uint32_t, float>> expected{{c.gainLPort, 8.0f}};
    EXPECT_EQ(record.writes, expected) << c.uri;
    // The host hands the value back once; it is taken and not written again.
    const float echoed = 8.0f;
    plug->PortEvent(c.gainLPort, sizeof echoed, 0, &echoed);
    EXPECT_EQ(record.writes, expected) << c.uri;
    EXPECT_EQ(plug->GetParam(kGainL)->GetValue(), 8.0) << c.uri;
    // Without ui:touch a gesture tells the host nothing and writes nothing.
    plug->BeginInformHostOfParamChange(kGainL);
    plug->EndInformHostOfParamChange(kGainL);
    EXPECT_EQ(record.writes.size(), 1u) << c.uri;
  }
  EXPECT_FALSE(
      MakeEditorPlug()->Connect("urn:palisadesignals:tovrix:5ch", RecordWrite, nullptr, nullptr));
  EXPECT_FALSE(MakeEditorPlug()->Connect(nullptr, RecordWrite, nullptr, nullptr));
}

TEST(X11EditorWithoutSharedMemory, AServerWithoutMITSHMGetsTheSamePixelsThroughXPutImage)
{
  XvfbServer server({"-extension", "MIT-SHM"});
  ASSERT_TRUE(server.Running()) << server.Error();
  std::unique_ptr<IEffectLV2UI> plug = MakeEditorPlug();
  ASSERT_TRUE(plug->Connect(kStereoURI, nullptr, nullptr, nullptr));
  auto* graphics = plug->GetGUI<IGraphicsX11>();
  ASSERT_NE(graphics->OpenWindow(nullptr), nullptr);
  EXPECT_FALSE(graphics->UsesSharedMemory());
  const float gain = 8.0f;
  plug->PortEvent(plug->Layout().Control(kGainM), sizeof gain, 0, &gain);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < end)
  {
    graphics->Idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_DOUBLE_EQ(plug->GetParam(kGainM)->GetValue(), 8.0);
  EXPECT_EQ(DifferingPixels(graphics->GetDisplay(), *graphics), 0);
  graphics->CloseWindow();
}

TEST(X11EditorTopLevel, WithoutAParentTheEditorGetsAWindowOfItsOwn)
{
  XvfbServer server;
  ASSERT_TRUE(server.Running()) << server.Error();
  std::unique_ptr<IEffectLV2UI> plug = MakeEditorPlug();
  auto* graphics = plug->GetGUI<IGraphicsX11>();
  ASSERT_NE(graphics->OpenWindow(nullptr), nullptr);
  Display* display = graphics->GetDisplay();
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  ASSERT_TRUE(XQueryTree(display, graphics->GetXWindow(), &root, &parent, &children, &n));
  if (children != nullptr) XFree(children);
  EXPECT_EQ(parent, root);
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display, graphics->GetXWindow(), &hints, &supplied));
  EXPECT_EQ(hints.min_width, kEditorWidth);
  EXPECT_EQ(hints.max_height, kEditorHeight);
  EXPECT_TRUE(graphics->Idle());
  graphics->CloseWindow();
}
} // namespace

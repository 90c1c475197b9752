// The editor's graphics context. It owns the controls (their index is the z-order: drawn from
// index 0 upwards, hit-tested from the last index down; index 0 is the background once one is
// attached), an off-screen back buffer the controls draw into, and the dirty bookkeeping of the
// drawing pass; it pushes parameter values into the controls, routes mouse and key events to
// them, and opens the prompts for typed or picked values.
//
// It is the plug-in base's editor (IEditor): the base reaches it only through
// SetParameterFromPlug and PrepDraw, whose virtual slots (with the destructor's) come before the
// context's own. Everything that touches the window system is an abstract operation implemented
// by the platform subclass. That subclass drives the context: its timer calls IsDirty with an
// empty rectangle and asks for a repaint of the result, its paint callback calls Draw, and its
// event handlers call the OnMouse... and OnKeyDown operations with editor coordinates.
//
// All operations run on the GUI thread, except SetParameterFromPlug, which the plug-in calls
// on the host's thread while holding its mutex. The context itself takes no lock; the bitmap
// and font caches shared by every editor in the process have their own.
#pragma once

#include "core/IEditor.h"
#include "core/PtrList.h"
#include "core/StrBuf.h"
#include "graphics/IGraphicsStructs.h"

#include <cstdint>
#include <memory>

class IControl;
class IEffectBase;
class IParam;
class IPopupMenu;
class KitBitmap;
class KitFont;
class KitMemBitmap;
class KitSysBitmap;

enum EFileAction : int
{
  kFileOpen = 0,
  kFileSave = 1
};

class IGraphics : public IEditor
{
public:
  static constexpr int kDefaultFPS = 25;

  // A frame rate of 0 or less selects kDefaultFPS. No bitmap is made before PrepDraw.
  IGraphics(IEffectBase* plug, int width, int height, int fps = 0);
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // --- Controls -------------------------------------------------------------------------------

  // Inserts the background at index 0, moving every attached control up by one.
  void AttachBackground(int id, const char* name);
  void AttachPanelBackground(const IColor* color);
  // Takes ownership, also when it throws; returns the control's index, valid until a
  // background is inserted.
  int AttachControl(IControl* control);
  // The control that receives keys no other control takes; owned, never drawn or hit-tested.
  void AttachKeyCatcher(IControl* control);
  IControl* GetControl(int idx) const;
  int GetNControls() const;

  // --- Bitmaps --------------------------------------------------------------------------------

  // Decodes each resource id once per process; later loads share the pixels. A resource that
  // cannot be decoded gives a 0 by 0 bitmap, which every drawing operation draws as nothing.
  IBitmap LoadIBitmap(int id, const char* name, int nStates = 1, bool framesAreHorizontal = false);
  // Hands a bitmap made by the caller to the cache, which deletes it at unload.
  void RetainBitmap(IBitmap* bitmap);
  // Removes the bitmap from the cache and deletes its pixels.
  void ReleaseBitmap(IBitmap* bitmap);
  // Creates the back buffer (mWidth by mHeight) and the scratch bitmap.
  void PrepDraw() override;

  // --- Parameter values into controls (normalized unless stated) -------------------------------

  // Updates every control bound to the parameter, and every control showing it as an aux param.
  void SetParameterFromPlug(int paramIdx, double value, bool normalized) override;
  void SetControlFromPlug(int controlIdx, double value);
  void SetParameterFromGUI(int paramIdx, double value);
  void ClampControl(int paramIdx, double lo, double hi, bool normalized);
  void HideControl(int paramIdx, bool hide);
  void GrayOutControl(int paramIdx, bool gray);
  // Marks every control for redrawing without sending its value to the plug-in.
  void SetAllControlsDirty();
  void SetStrictDrawing(bool strict);
  void OnGUIIdle();
  void AssignParamNameToolTips();

  // --- Prompts --------------------------------------------------------------------------------

  // A menu of the display texts for enumerated parameters (and booleans that have texts);
  // otherwise a text entry, whose text comes back through SetFromStringAfterPrompt.
  void PromptUserInput(IControl* control, IParam* param, IRECT* textRect);
  void SetFromStringAfterPrompt(IControl* control, IParam* param, const char* text);

  // --- Drawing pass ---------------------------------------------------------------------------

  // Widens rect by every dirty control's rectangle; marks nothing clean. Pass the empty rect.
  bool IsDirty(IRECT* rect);
  // Draws the controls (strict: those meeting rect; non-strict: the dirty ones and whatever
  // overlaps them), cleans them, and copies the back buffer to the screen.
  bool Draw(IRECT* rect);

  // --- Input dispatch -------------------------------------------------------------------------

  // Key codes for OnKeyDown, as the view produces them.
  enum EKey
  {
    kKeySpace = 0,
    kKeyUp = 1,
    kKeyDown = 2,
    kKeyLeft = 3,
    kKeyRight = 4,
    kKeyDigit0 = 5,  // digits 0 to 9: 5 to 14
    kKeyLetterA = 15 // letters A to Z, either case: 15 to 40
  };

  // The captured control wherever the point is; otherwise the topmost visible, enabled control
  // under the point, or -1.
  int GetMouseControlIdx(int x, int y, bool mouseOver = false);
  void ReleaseMouseCapture();
  // A press captures the control until the release; for a bound control the host hears of the
  // gesture's beginning here and of its end on release.
  void OnMouseDown(int x, int y, IMouseMod* mod);
  void OnMouseUp(int x, int y, IMouseMod* mod);
  // Sends the captured control the movement since the last event, in editor pixels.
  void OnMouseDrag(int x, int y, IMouseMod* mod);
  bool OnMouseDblClick(int x, int y, IMouseMod* mod);
  void OnMouseWheel(int x, int y, IMouseMod* mod, int delta);
  bool OnMouseOver(int x, int y, IMouseMod* mod);
  void OnMouseOut();
  // True when a control (or the key catcher) used the key; the view passes it on otherwise.
  bool OnKeyDown(int x, int y, int key);
  int GetParamIdxForPTAutomation(int x, int y);
  int GetLastClickedParamForPTAutomation();

  // --- Drawing operations: into the back buffer, within a drawing pass --------------------------
  // A null blend draws as method 0 with weight 1. Bitmap operations clip to the area being
  // redrawn; the primitives clip only to the back buffer.

  bool DrawBitmap(IBitmap* bitmap, const IRECT* dest, int srcX, int srcY,
                  const IChannelBlend* blend = nullptr);
  // Frame counted from 1; frames below 2 draw the first frame.
  bool DrawBitmap(IBitmap* bitmap, const IRECT* dest, int frame = 1,
                  const IChannelBlend* blend = nullptr);
  // The whole bitmap rotated by angle (radians) about its centre placed at (centreX, centreY),
  // shifted down by yOffsetZeroDeg; not clipped to the redraw area.
  bool DrawRotatedBitmap(IBitmap* bitmap, int centreX, int centreY, double angle,
                         int yOffsetZeroDeg = 0, const IChannelBlend* blend = nullptr);
  // A fixed base with a mask and a top layer rotated by angle (degrees), drawn at (x, y).
  bool DrawRotatedMask(IBitmap* base, IBitmap* mask, IBitmap* top, int x, int y, double angle,
                       const IChannelBlend* blend = nullptr);
  // New bitmaps owned by the bitmap cache (release them with ReleaseBitmap).
  IBitmap ScaleBitmap(IBitmap* bitmap, int width, int height);
  IBitmap CropBitmap(IBitmap* bitmap, const IRECT* rect);

  bool DrawPoint(const IColor* color, float x, float y, const IChannelBlend* blend = nullptr,
                 bool antiAlias = false);
  // Writes the pixel straight into memory; the caller keeps (x, y) inside the editor.
  bool ForcePixel(const IColor* color, int x, int y);
  IColor GetPoint(int x, int y);
  std::uint32_t* GetBits();
  bool DrawLine(const IColor* color, float x1, float y1, float x2, float y2,
                const IChannelBlend* blend = nullptr, bool antiAlias = false);
  // angle in radians, 0 pointing up, growing clockwise.
  bool DrawRadialLine(const IColor* color, float cx, float cy, float angle, float rMin, float rMax,
                      const IChannelBlend* blend = nullptr, bool antiAlias = false);
  bool DrawArc(const IColor* color, float cx, float cy, float r, float minAngle, float maxAngle,
               const IChannelBlend* blend = nullptr, bool antiAlias = false);
  bool DrawCircle(const IColor* color, float cx, float cy, float r,
                  const IChannelBlend* blend = nullptr, bool antiAlias = false);
  bool FillCircle(const IColor* color, int cx, int cy, float r,
                  const IChannelBlend* blend = nullptr, bool antiAlias = false);
  // Outline on the four edges, the right and bottom lines on the exclusive edges.
  bool DrawRect(const IColor* color, const IRECT* rect);
  bool FillIRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend = nullptr);
  bool RoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                 int cornerRadius, bool antiAlias);
  bool FillRoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                     int cornerRadius, bool antiAlias);
  bool FillTriangle(const IColor* color, int x1, int y1, int x2, int y2, int x3, int y3,
                    const IChannelBlend* blend);
  bool FillIConvexPolygon(const IColor* color, int* xs, int* ys, int count,
                          const IChannelBlend* blend);
  bool DrawVerticalLine(const IColor* color, int x, int y1, int y2);
  bool DrawHorizontalLine(const IColor* color, int y, int x1, int x2);
  // position 0..1 across the rectangle, left to right.
  bool DrawVerticalLine(const IColor* color, const IRECT* rect, float position);
  // position 0..1 across the rectangle, bottom to top.
  bool DrawHorizontalLine(const IColor* color, const IRECT* rect, float position);

  // Draws text laid out from the top of rect, or with measure sets rect to the text's extent
  // for the style's alignment. False only when no font can be made for the style.
  bool DrawIText(IText* text, const char* str, IRECT* rect, bool measure = false);
  // The style's font from the process-wide font cache, made on first use; null when the
  // platform refuses the request (nothing is cached then, the next call tries again).
  KitFont* CacheFont(IText* text);

  // --- Plain accessors ------------------------------------------------------------------------

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  IEffectBase* GetPlug() const { return mPlug; }
  KitSysBitmap* GetDrawBitmap() const { return mBackBuffer.get(); }
  int GetMouseCapture() const { return mCaptureIdx; }
  int GetMouseOver() const { return mHoverIdx; }
  void HandleMouseOver(bool canHandle) { mHoverEnabled = canHandle; }

  // --- Virtual operations, in the order of the virtual table ----------------------------------

  // Copies the back buffer to the screen at the end of a drawing pass.
  virtual bool DrawScreen(IRECT* rect) = 0;
  virtual bool MeasureIText(IText* text, const char* str, IRECT* rect);
  // Closes an open text entry.
  virtual void ForceEndUserEdit() = 0;
  // Replaces the editor: releases the capture, deletes every control and the bitmaps, makes
  // new bitmaps of the new size and asks the plug-in to resize; the caller attaches new controls.
  virtual void Resize(int width, int height);
  virtual bool WindowIsOpen();
  virtual const char* GetGUIAPI();
  virtual int ShowMessageBox(const char* text, const char* caption, int type) = 0;
  // Shows the menu modally; returns the menu holding the chosen item with its chosen index
  // set, or null when nothing was chosen.
  virtual IPopupMenu* CreateIPopupMenu(IPopupMenu* menu, IRECT* textRect) = 0;
  // Opens a text field over the rectangle; the typed text comes back through
  // SetFromStringAfterPrompt (with a parameter) or the control's TextFromTextEntry.
  virtual void CreateTextEntry(IControl* control, IText* text, IRECT* textRect, const char* str,
                               IParam* param) = 0;
  virtual void HostPath(StrBuf* path) = 0;
  virtual void PluginPath(StrBuf* path) = 0;
  virtual void DesktopPath(StrBuf* path) = 0;
  virtual void AppSupportPath(StrBuf* path, bool isSystem = false) = 0;
  virtual void SandboxSafeAppSupportPath(StrBuf* path) = 0;
  virtual void PromptForFile(StrBuf* file, EFileAction action = kFileOpen, StrBuf* dir = nullptr,
                             const char* extensions = "") = 0;
  virtual bool PromptForColor(IColor* color, const char* prompt = "") = 0;
  virtual bool OpenURL(const char* url, const char* msgWindowTitle = nullptr,
                       const char* confirmMsg = nullptr, const char* errMsgOnFailure = nullptr) = 0;
  // Creates the editor view inside the parent view and returns it.
  virtual void* OpenWindow(void* parentView) = 0;
  // Window-based editors are not supported: returns null.
  virtual void* OpenWindow(void* window, void* control, short left = 0, short top = 0);
  virtual void AttachSubWindow(void* parentWindow);
  virtual void RemoveSubWindow();
  virtual void CloseWindow() = 0;
  // The editor view, or null while the editor is closed.
  virtual void* GetWindow() = 0;
  virtual bool GetTextFromClipboard(StrBuf* text) = 0;
  // Deletes the key catcher, the controls (last first), the back buffer and the scratch bitmap.
  ~IGraphics() override;
  virtual void HideMouseCursor();
  virtual void ShowMouseCursor();
  virtual void UpdateTooltips() = 0;
  // Decodes the named image resource into a new bitmap the caller owns; null when it cannot.
  virtual KitBitmap* OSLoadBitmap(int id, const char* name) = 0;

protected:
  PtrList<IControl> mControls; // owned
  IEffectBase* mPlug;          // not owned
  IRECT mDrawArea;             // area of the current drawing pass; bitmap operations clip to it
  bool mCursorHidden = false;
  int mCursorSavedX = -1, mCursorSavedY = -1;
  std::unique_ptr<KitSysBitmap> mBackBuffer;
  std::unique_ptr<KitMemBitmap> mScratchBitmap; // for masked rotation
  int mWidth, mHeight;
  int mFPS;
  int mCaptureIdx = -1;
  int mHoverIdx = -1;
  int mLastMouseX = 0, mLastMouseY = 0;
  int mLastClickedParam = -1;
  bool mHoverEnabled = false;
  bool mStrictDrawing = true;
  bool mTooltipsEnabled = false;
  std::unique_ptr<IControl> mKeyCatcher;

private:
  void DrawStrict(IRECT* rect);
  void DrawNonStrict();
  // Blits src from (srcX, srcY) into dest, clipped to the drawing area.
  void BlitClipped(const KitBitmap* src, const IRECT* dest, int srcX, int srcY,
                   const IChannelBlend* blend);
};

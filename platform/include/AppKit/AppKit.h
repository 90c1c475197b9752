#pragma once
// AppKit: the application and its windows, views, events, text fields, menus, alerts, panels,
// pasteboard, cursor, screens and workspace, over Foundation and CoreGraphics.

#include "AppKit/NSAlert.h"
#include "AppKit/NSApplication.h"
#include "AppKit/NSColor.h"
#include "AppKit/NSCursor.h"
#include "AppKit/NSEvent.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSGraphicsContext.h"
#include "AppKit/NSMenu.h"
#include "AppKit/NSMenuItem.h"
#include "AppKit/NSOpenPanel.h"
#include "AppKit/NSPasteboard.h"
#include "AppKit/NSResponder.h"
#include "AppKit/NSSavePanel.h"
#include "AppKit/NSScreen.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSView.h"
#include "AppKit/NSWindow.h"
#include "AppKit/NSWorkspace.h"
#include "CoreGraphics/CoreGraphics.h"
#include "Foundation/Foundation.h"

// The names this layer registers with the Objective-C runtime. They carry the plug-in's name
// and API (IGraphicsCocoa_vTOVRIX_au), because the class registry is one per host process: two
// plug-ins built on this framework must not take each other's classes. The plug-in's name comes
// from the build (tovrix_graphics_mac in this folder's CMakeLists.txt); the classes are declared
// under their plain names and renamed here.
#pragma once

#ifndef TOVRIX_PLUG_NAME
#error "TOVRIX_PLUG_NAME names the plug-in this view layer is built for"
#endif

#define TVX_CLASS_NAME_(base, plug) base##_v##plug##_au
#define TVX_CLASS_NAME(base, plug) TVX_CLASS_NAME_(base, plug)
#define TVX_VIEW_NAME_(plug) plug##_View
#define TVX_VIEW_NAME(plug) TVX_VIEW_NAME_(plug)
#define TVX_STRING_(x) #x
// The plug-in's name as text.
#define TVX_PLUG_NAME_TEXT(plug) TVX_STRING_(plug)

#define IGraphicsCocoa TVX_CLASS_NAME(IGraphicsCocoa, TOVRIX_PLUG_NAME)
#define CocoaFormatter TVX_CLASS_NAME(CocoaFormatter, TOVRIX_PLUG_NAME)
#define IGraphicsNSMenu TVX_CLASS_NAME(IGraphicsNSMenu, TOVRIX_PLUG_NAME)
#define IGraphicsMenuRcvr TVX_CLASS_NAME(IGraphicsMenuRcvr, TOVRIX_PLUG_NAME)
#define CustomCocoaWindow TVX_CLASS_NAME(CustomCocoaWindow, TOVRIX_PLUG_NAME)
// The Audio Unit view factory a host finds through the Cocoa UI property: TOVRIX_View.
#define IEffectAU_ViewFactory TVX_VIEW_NAME(TOVRIX_PLUG_NAME)

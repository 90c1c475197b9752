// The names this layer registers with the Cocoa runtime. They carry the plug-in's name and API
// (IGraphicsCocoa_vTOVRIX_au), because the class registry is one per host process: two plug-ins
// built on this framework must not take each other's classes. The plug-in's name comes from the
// build (tovrix_graphics_mac in this folder's CMakeLists.txt).
#pragma once

#ifndef TOVRIX_PLUG_NAME
#error "TOVRIX_PLUG_NAME names the plug-in this view layer is built for"
#endif

#define TOVRIX_COCOA_CLASS_NAME(base) base "_v" TOVRIX_PLUG_NAME "_au"
// The Audio Unit view factory a host finds through the Cocoa UI property: TOVRIX_View.
#define TOVRIX_VIEW_FACTORY_NAME TOVRIX_PLUG_NAME "_View"

# tovrix_component_bundle(<name>
#   SOURCES src...            sources of the bundle's shared object
#   LIBS lib...               libraries it links (the platform library among them)
#   BUNDLE_ID id              CFBundleIdentifier
#   TYPE aufx SUBTYPE Xxxx MANUFACTURER Yyyy   the component description, four characters each
#   COMPONENT_NAME "Maker: Name"  DESCRIPTION "..."  VERSION 65536
#   ENTRY Symbol_Entry        the component entry; EXPORTS lists every symbol left visible
#   EXPORTS sym...
#   RESOURCES file...         copied into Contents/Resources/ (paths keep their last folder names
#   RESOURCE_DIR subdir       under this sub-folder, e.g. resources/img)
#   OUTPUT_DIR dir)           where <name>.component is made (default: the binary dir)
#
# Lays the bundle out as a macOS component bundle: Contents/Info.plist, Contents/MacOS/<name>
# (a shared object without prefix or suffix, exporting only the listed symbols) and
# Contents/Resources/. The target's property TOVRIX_BUNDLE_DIR gives the bundle path.
function(tovrix_component_bundle name)
  cmake_parse_arguments(B "" "BUNDLE_ID;TYPE;SUBTYPE;MANUFACTURER;COMPONENT_NAME;DESCRIPTION;VERSION;ENTRY;OUTPUT_DIR;RESOURCE_DIR"
    "SOURCES;LIBS;EXPORTS;RESOURCES" ${ARGN})
  if(NOT B_OUTPUT_DIR)
    set(B_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT B_VERSION)
    set(B_VERSION 65536)
  endif()
  math(EXPR _maj "(${B_VERSION} >> 16) & 65535")
  math(EXPR _min "(${B_VERSION} >> 8) & 255")
  math(EXPR _bug "${B_VERSION} & 255")
  set(B_VERSION_STRING "${_maj}.${_min}.${_bug}")
  set(B_NAME ${name})
  set(_bundle ${B_OUTPUT_DIR}/${name}.component)

  add_library(${name} MODULE ${B_SOURCES})
  tovrix_target(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${_bundle}/Contents/MacOS
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    TOVRIX_BUNDLE_DIR ${_bundle})

  # Only the entry points stay visible; everything else, static libraries included, is local.
  set(_map ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
  list(JOIN B_EXPORTS "; " _syms)
  file(WRITE ${_map} "{ global: ${_syms}; local: *; };\n")
  target_link_options(${name} PRIVATE -Wl,--version-script=${_map} -Wl,--no-undefined)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${_map})

  configure_file(${PROJECT_SOURCE_DIR}/cmake/Info.plist.in ${_bundle}/Contents/Info.plist @ONLY)

  set(_resdir ${_bundle}/Contents/Resources)
  if(B_RESOURCE_DIR)
    set(_resdir ${_resdir}/${B_RESOURCE_DIR})
  endif()
  file(MAKE_DIRECTORY ${_resdir})
  if(B_RESOURCES)
    set(_copied)
    foreach(res ${B_RESOURCES})
      get_filename_component(_fname ${res} NAME)
      add_custom_command(OUTPUT ${_resdir}/${_fname}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${res} ${_resdir}/${_fname}
        DEPENDS ${res} VERBATIM)
      list(APPEND _copied ${_resdir}/${_fname})
    endforeach()
    add_custom_target(${name}_resources DEPENDS ${_copied})
    add_dependencies(${name} ${name}_resources)
  endif()
endfunction()

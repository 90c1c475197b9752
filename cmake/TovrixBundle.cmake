# tovrix_component_bundle(<name>
#   SOURCES src...            sources of the bundle's shared object
#   LIBS lib...               libraries it links (the platform library among them)
#   DESCRIPTION_HEADER file   the header that defines the plug-in's IEffectDescription...
#   DESCRIPTION kRecord       ...and the record's name: identifier, codes, names, version
#   ENTRY Symbol_Entry        the Component Manager entry
#   FACTORY Symbol_Factory    the AudioComponentFactoryFunction (none: no AudioComponents entry)
#   EXPORTS sym...            every symbol left visible
#   RESOURCES file...         copied into Contents/Resources/ (paths keep their last folder names
#   RESOURCE_DIR subdir       under this sub-folder, e.g. resources/img)
#   OUTPUT_DIR dir)           where <name>.component is made (default: the binary dir)
#
# Lays the bundle out as a macOS component bundle: Contents/Info.plist, Contents/MacOS/<name>
# (a shared object without prefix or suffix, exporting only the listed symbols) and
# Contents/Resources/. The target's property TOVRIX_BUNDLE_DIR gives the bundle path.
#
# Info.plist is written at build time by <name>_infoplist, tools/infoplist/InfoPlistMain.cpp
# compiled against the description header with the bundle's own compile definitions (a bundle
# identifier given as a definition reaches both), so the identity is never typed twice.
function(tovrix_component_bundle name)
  cmake_parse_arguments(B "" "DESCRIPTION_HEADER;DESCRIPTION;ENTRY;FACTORY;OUTPUT_DIR;RESOURCE_DIR"
    "SOURCES;LIBS;EXPORTS;RESOURCES" ${ARGN})
  foreach(required DESCRIPTION_HEADER DESCRIPTION ENTRY)
    if(NOT B_${required})
      message(FATAL_ERROR "tovrix_component_bundle(${name}): ${required} is missing")
    endif()
  endforeach()
  if(NOT B_OUTPUT_DIR)
    set(B_OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  get_filename_component(_header ${B_DESCRIPTION_HEADER} ABSOLUTE)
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

  # Only the entry points stay visible; everything else, static libraries included, is local, and
  # a symbol nothing defines fails the link. Written only when its text changes, so that
  # re-running CMake relinks nothing. macOS takes a list of (underscored) names, ELF a script.
  if(APPLE)
    set(_map ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    list(TRANSFORM B_EXPORTS PREPEND "_" OUTPUT_VARIABLE _syms)
    list(JOIN _syms "\n" _syms)
    file(CONFIGURE OUTPUT ${_map} CONTENT "${_syms}\n" @ONLY)
    target_link_options(${name} PRIVATE -Wl,-exported_symbols_list,${_map} -Wl,-undefined,error)
  else()
    set(_map ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports.map)
    list(JOIN B_EXPORTS "; " _syms)
    file(CONFIGURE OUTPUT ${_map} CONTENT "{ global: ${_syms}; local: *; };\n" @ONLY)
    target_link_options(${name} PRIVATE -Wl,--version-script=${_map} -Wl,--no-undefined)
  endif()
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${_map})

  add_executable(${name}_infoplist ${PROJECT_SOURCE_DIR}/tools/infoplist/InfoPlistMain.cpp)
  tovrix_target(${name}_infoplist)
  target_link_libraries(${name}_infoplist PRIVATE tovrix_infoplist)
  target_compile_definitions(${name}_infoplist PRIVATE
    INFOPLIST_DESCRIPTION_HEADER="${_header}" INFOPLIST_DESCRIPTION=${B_DESCRIPTION}
    $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  set(_plist ${_bundle}/Contents/Info.plist)
  add_custom_command(OUTPUT ${_plist}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_bundle}/Contents
    COMMAND ${name}_infoplist ${_plist} ${name} ${B_ENTRY} ${B_FACTORY}
    DEPENDS ${name}_infoplist
    COMMENT "Writing ${name}.component/Contents/Info.plist" VERBATIM)
  add_custom_target(${name}_plist DEPENDS ${_plist})
  add_dependencies(${name} ${name}_plist)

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

# tovrix_install_component(<name> DESTINATION dir)
#
# Installs the bundle made by tovrix_component_bundle(<name>) as dir/<name>.component, its shared
# object finding the platform library installed in dir.
function(tovrix_install_component name)
  cmake_parse_arguments(I "" "DESTINATION" "" ${ARGN})
  get_target_property(_bundle ${name} TOVRIX_BUNDLE_DIR)
  set(_contents ${I_DESTINATION}/${name}.component/Contents)
  # Contents/MacOS/<name> is three folders below dir (on macOS it needs only the system's
  # frameworks).
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "${TOVRIX_ORIGIN}/../../..")
  install(TARGETS ${name} LIBRARY DESTINATION ${_contents}/MacOS)
  install(FILES ${_bundle}/Contents/Info.plist DESTINATION ${_contents})
  install(DIRECTORY ${_bundle}/Contents/Resources DESTINATION ${_contents})
endfunction()

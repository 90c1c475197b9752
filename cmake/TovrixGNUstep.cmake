# The real AppKit and Foundation on this machine: GNUstep, on gcc's Objective-C runtime (on
# macOS, the system's own). The view
# layer and the hosts that open it are Objective-C++ (.mm, manual retain and release); GCC and
# clang (-fobjc-runtime=gcc) both compile them.
#
# tovrix_objcxx(<target>): compiles the target's .mm sources as Objective-C++ and links GNUstep.
if(APPLE)
  # On macOS the Objective-C++ sources are built against the system's AppKit and Foundation,
  # which tovrix_platform links; retain and release stay manual.
  add_library(tovrix_gnustep INTERFACE)
  set(_objc_flags -fno-objc-arc)
else()
  find_program(GNUSTEP_CONFIG gnustep-config)
  if(NOT GNUSTEP_CONFIG)
    message(FATAL_ERROR "gnustep-config not found: scripts/install-deps.sh installs GNUstep "
      "(or configure with -DTOVRIX_COCOA_VIEW=OFF for a build without the Cocoa editor)")
  endif()
  execute_process(COMMAND ${GNUSTEP_CONFIG} --variable=GNUSTEP_SYSTEM_HEADERS
    OUTPUT_VARIABLE _gs_headers OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

  add_library(tovrix_gnustep INTERFACE)
  target_compile_definitions(tovrix_gnustep INTERFACE
    GNUSTEP GNUSTEP_BASE_LIBRARY=1 GNU_GUI_LIBRARY=1 GNU_RUNTIME=1)
  target_include_directories(tovrix_gnustep SYSTEM INTERFACE ${_gs_headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang brings no headers for gcc's runtime; GCC's own objc/ folder, alone, gives them.
    execute_process(COMMAND gcc -print-file-name=include
      OUTPUT_VARIABLE _gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(_objc_headers ${CMAKE_BINARY_DIR}/objc-runtime-headers)
    file(MAKE_DIRECTORY ${_objc_headers})
    file(CREATE_LINK ${_gcc_include}/objc ${_objc_headers}/objc SYMBOLIC)
    target_include_directories(tovrix_gnustep SYSTEM INTERFACE ${_objc_headers})
    set(_objc_flags -fobjc-runtime=gcc)
  endif()
  # @"..." strings are GNUstep's constant strings, not the runtime's own NXConstantString.
  list(APPEND _objc_flags -fconstant-string-class=NSConstantString)
  # Debian's linker drops a library nothing names a symbol of; the AppKit must stay, because its
  # classes are looked up by name at run time.
  target_link_libraries(tovrix_gnustep INTERFACE
    -Wl,--push-state,--no-as-needed gnustep-gui gnustep-base -Wl,--pop-state objc)
endif()

function(tovrix_objcxx target)
  get_target_property(_sources ${target} SOURCES)
  list(FILTER _sources INCLUDE REGEX "\\.mm$")
  set_source_files_properties(${_sources} TARGET_DIRECTORY ${target} PROPERTIES
    LANGUAGE CXX SKIP_PRECOMPILE_HEADERS ON
    COMPILE_OPTIONS "-xobjective-c++;${_objc_flags};-fobjc-exceptions")
  target_link_libraries(${target} PUBLIC tovrix_gnustep)
endfunction()

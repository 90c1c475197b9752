# Compile settings every project target shares: the warnings, the processor's portable baseline
# and no floating-point contraction (GCC and clang fuse multiply-adds on 64-bit Arm unless told
# not to), so every machine of every processor computes the same samples. The presets that
# developers and CI build with turn warnings into errors; a plain configure, as a packager's
# with another compiler, only reports them.
add_library(tovrix_defaults INTERFACE)

# The processor the build is for, as the engine's paths name it: x86_64 or aarch64; a macOS
# build is for both at once (CMAKE_OSX_ARCHITECTURES).
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" TOVRIX_PROCESSOR)
if(APPLE)
  set(TOVRIX_PROCESSOR universal)
elseif(TOVRIX_PROCESSOR MATCHES "^(x86_64|amd64)$")
  set(TOVRIX_PROCESSOR x86_64)
elseif(TOVRIX_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(TOVRIX_PROCESSOR aarch64)
else()
  message(FATAL_ERROR "TOVRIX builds for x86-64 and 64-bit Arm, not ${CMAKE_SYSTEM_PROCESSOR}")
endif()
target_compile_options(tovrix_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
if(TOVRIX_WERROR)
  target_compile_options(tovrix_defaults INTERFACE -Werror)
endif()
# TOVRIX_COCOA_VIEW is 1 or 0: whether the Cocoa editor is in this build.
target_compile_definitions(tovrix_defaults INTERFACE
  TOVRIX_BUNDLE_ID="${TOVRIX_BUNDLE_ID}" TOVRIX_COCOA_VIEW=$<BOOL:${TOVRIX_COCOA_VIEW}>)

# Sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer on every target. The fuzz
# build adds libFuzzer's coverage hooks (only the fuzz targets link libFuzzer's driver) and
# needs clang.
if(TOVRIX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TOVRIX_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()
if(TOVRIX_SANITIZE OR TOVRIX_FUZZ)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(TOVRIX_FUZZ)
    list(APPEND _san -fsanitize=fuzzer-no-link)
  endif()
  target_compile_options(tovrix_defaults INTERFACE ${_san})
  target_link_options(tovrix_defaults INTERFACE ${_san})
  # clang links its sanitizer runtime into executables only; shared, the bundles and the
  # platform library loaded beside an executable find it without breaking their link checks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
      OUTPUT_VARIABLE _clang_resources OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    target_link_options(tovrix_defaults INTERFACE -shared-libsan
      -Wl,-rpath,${_clang_resources}/lib/linux)
  endif()
endif()

# ThreadSanitizer build: every target instrumented, so a race between the host's threads and
# the bundle's is reported wherever it lies.
if(TOVRIX_TSAN)
  set(_tsan -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(tovrix_defaults INTERFACE ${_tsan})
  target_link_options(tovrix_defaults INTERFACE ${_tsan})
endif()

# In a cross build the tests run through the emulator (CMAKE_CROSSCOMPILING_EMULATOR, which CTest
# puts before every test program), and so does every program a test starts: TOVRIX_EMULATOR
# tells them how.
set(TOVRIX_TEST_EMULATOR_ENV)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " _emulator)
  set(TOVRIX_TEST_EMULATOR_ENV ENVIRONMENT_MODIFICATION "TOVRIX_EMULATOR=set:${_emulator}")
endif()

# What an rpath starts from to name the folder of the module itself.
if(APPLE)
  set(TOVRIX_ORIGIN "@loader_path")
else()
  set(TOVRIX_ORIGIN "$ORIGIN")
endif()

# tovrix_target(name): applies the shared settings to a project target.
function(tovrix_target name)
  target_link_libraries(${name} PRIVATE tovrix_defaults)
endfunction()

# tovrix_test(name [TIMEOUT seconds] SOURCES... LIBS...): one GoogleTest executable registered
# with CTest; each test fails after TIMEOUT seconds (120 unless given).
function(tovrix_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  tovrix_target(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Parsing GoogleTest takes longer than compiling most test files; parse it once per suite.
  target_precompile_headers(${name} PRIVATE
    <gtest/gtest.h> <algorithm> <cmath> <cstring> <filesystem> <memory> <string> <vector>)
  # With the library headers precompiled, GCC 12 reports its known false bounds and overlap
  # warnings on inlined std::string concatenation (PR 105651) inside them; the sanitizer build
  # checks bounds.
  target_compile_options(${name} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict>)
  # Where AppKit runs on GNUstep, every test comes after its servers are up
  # (tests/support/GNUstepServers.mm); a test that hangs fails at its time-out instead of holding
  # the run (the test presets then run it again: see tests/README.md).
  set(_fixture)
  if(TOVRIX_COCOA_VIEW)
    set(_fixture FIXTURES_REQUIRED gnustep_servers)
    add_dependencies(${name} gnustep_servers)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOVRIX_BUILD_DIR=${CMAKE_BINARY_DIR}" ${TOVRIX_TEST_EMULATOR_ENV}
    ${_fixture} TIMEOUT ${T_TIMEOUT})
endfunction()

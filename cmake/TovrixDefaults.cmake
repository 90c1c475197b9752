# Compile settings every project target shares: warnings as errors, the portable x86-64
# baseline and no floating-point contraction, so every machine computes the same samples.
add_library(tovrix_defaults INTERFACE)
target_compile_options(tovrix_defaults INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
target_compile_definitions(tovrix_defaults INTERFACE
  TOVRIX_BUNDLE_ID="${TOVRIX_BUNDLE_ID}")

if(TOVRIX_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(tovrix_defaults INTERFACE ${_san})
  target_link_options(tovrix_defaults INTERFACE ${_san})
endif()

# tovrix_target(name): applies the shared settings to a project target.
function(tovrix_target name)
  target_link_libraries(${name} PRIVATE tovrix_defaults)
endfunction()

# tovrix_test(name SOURCES... LIBS...): one GoogleTest executable registered with CTest.
function(tovrix_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tovrix_target(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TOVRIX_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# Cross build for 64-bit Arm Linux with Debian's aarch64-linux-gnu compilers and the :arm64
# multiarch libraries (scripts/install-deps.sh --cross-arm64). Programs the build runs (Info.plist
# and Turtle generators) and the tests run through qemu-aarch64, which finds the :arm64 C library
# in its usual place; giving it -L as well would mix two C libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
find_program(TOVRIX_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVRIX_QEMU_AARCH64})

# Libraries from the :arm64 packages: CMake searches their multiarch folders first, and
# pkg-config looks nowhere else. Programs (pkg-config, lv2_validate, sox) are this machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

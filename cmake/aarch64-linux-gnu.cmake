# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 architecture's
# libraries (multiarch); the tests run under qemu's user-mode emulator, which loads the arm64
# libraries from their multiarch places.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

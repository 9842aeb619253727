# Linux on 32-bit Arm with hardware floating point (Debian's armhf, Raspberry Pi OS's 32-bit
# release): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(demorse_platform armhf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

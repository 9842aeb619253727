# Linux on 32-bit Arm with soft floating point (Debian's armel, ARMv5TE), which runs on every 32-bit
# Arm Linux, the ARMv6 of the first Raspberry Pi and the Zero included: linked statically
# (-DDEMORSE_STATIC=ON), it needs nothing of the system's own C library. Its emulator runs the
# programs built as a Raspberry Pi Zero would, on qemu-user's ARM1176:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabi.cmake
set(demorse_platform armel)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

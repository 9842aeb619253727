# Linux on 32-bit Arm with soft floating point (Debian's armel, ARMv5TE), which runs on every 32-bit
# Arm Linux, the ARMv6 of the first Raspberry Pi and the Zero included: linked statically
# (-DDEMORSE_STATIC=ON), it needs nothing of the system's own C library. The programs built are run
# as on a Raspberry Pi Zero, on qemu-user's ARM1176:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabi.cmake
set(demorse_target arm-linux-gnueabi)
set(demorse_qemu arm)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm1176 -L /usr/${demorse_target})

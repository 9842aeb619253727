# Shared by the Linux toolchain files beside it, which set demorse_target (Debian's name for the
# cross compilers, such as aarch64-linux-gnu) and CMAKE_SYSTEM_PROCESSOR. The programs built are run
# through qemu-user, with the target's C library from Debian's cross packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${demorse_target}-gcc)
set(CMAKE_CXX_COMPILER ${demorse_target}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${demorse_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${demorse_qemu} -L /usr/${demorse_target})

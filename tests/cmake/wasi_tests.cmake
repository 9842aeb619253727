# A WASI module's tests. GoogleTest and the programs that start the module need processes, files and
# signals that WASI has not, so they are built for this machine, by a build of this tree of its own
# in native/, which tests the module through the same runtime as CMAKE_CROSSCOMPILING_EMULATOR
# (DEMORSE_TESTED_MODULE and the variables beside it); ctest here runs that build's tests.
include(ExternalProject)
include(GNUInstallDirs)
set(native ${CMAKE_CURRENT_BINARY_DIR}/native)
string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
ExternalProject_Add(native_tests
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${native}
    LIST_SEPARATOR |
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
        -DDEMORSE_TESTED_MODULE=$<TARGET_FILE:demorse>
        -DDEMORSE_TESTED_EMULATOR=${emulator}
        -DDEMORSE_TESTED_BUILD_DIR=${PROJECT_BINARY_DIR}
        # The folders that the module and its page are installed into, for the install's test.
        -DCMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR}
        -DCMAKE_INSTALL_MANDIR=${CMAKE_INSTALL_MANDIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    DEPENDS demorse newline_module)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/native_tests.cmake "subdirs([==[${native}/tests]==])\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/native_tests.cmake)

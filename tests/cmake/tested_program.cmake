# The demorse that the tests start: this build's, or a WASI module that a build for WASI hands to a
# build of its own for this machine to test (wasi_tests.cmake). tested_program, tested_build_dir
# and tested_crosscompiling say which; wasi_module is true for the module.
set(DEMORSE_TESTED_MODULE "" CACHE FILEPATH "A WASI module of demorse to test instead of this build's demorse")
set(DEMORSE_TESTED_EMULATOR "" CACHE STRING "The runtime that starts DEMORSE_TESTED_MODULE")
set(DEMORSE_TESTED_BUILD_DIR "" CACHE PATH "The build of DEMORSE_TESTED_MODULE")
set(tested_program $<TARGET_FILE:demorse>)
set(tested_build_dir ${PROJECT_BINARY_DIR})
set(tested_crosscompiling ${CMAKE_CROSSCOMPILING})
set(wasi_module OFF)
if(DEMORSE_TESTED_MODULE)
    set(tested_program ${DEMORSE_TESTED_MODULE})
    set(tested_build_dir ${DEMORSE_TESTED_BUILD_DIR})
    set(tested_crosscompiling ON)
    set(wasi_module ON)
endif()

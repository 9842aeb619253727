# What runs this build's programs from this machine, where they are built for another. EMULATOR is
# the command that runs a program for another machine's Linux, such as qemu-user: the tests run
# through it, and start demorse through it too. WINE runs a Windows build's programs: the tests run
# inside it and start demorse as Windows does.
set(emulator "")
set(wine "")
set(runner "")
if(wasi_module)
    set(runner ${DEMORSE_TESTED_EMULATOR})
elseif(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    set(runner ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
if(runner)
    list(POP_FRONT runner runner_name)
    if(WIN32)
        find_program(WINE_PROGRAM ${runner_name})
        if(WINE_PROGRAM)
            set(wine ${WINE_PROGRAM} ${runner})
        endif()
    else()
        find_program(EMULATOR_PROGRAM ${runner_name} REQUIRED)
        set(emulator ${EMULATOR_PROGRAM} ${runner})
    endif()
endif()

# cmake -DBUILD_FACTS=FILE -P armhf_preinst.cmake: the armhf Debian package's preinst, run as dpkg
# runs it, with uname saying what each machine says, refuses to install or upgrade on ARMv6 and
# older, which Raspberry Pi OS calls armhf too, in one line that names the machine and the release's
# static 32-bit Arm tarball; it takes ARMv7 and later, and dpkg's other steps on any machine.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)
set(preinst ${BUILD_DIR}/packaging/preinst)
find_program(SH sh)
if(WASI)
    message("skipped: a WASI module is released as a file of its own, not in a Debian package")
    return()
elseif(NOT SH OR NOT EXISTS ${preinst})
    message("skipped: there is no sh, or this build made no Debian preinst (dpkg-architecture finds its architecture)")
    return()
endif()

scratch_folder(folder ${BUILD_DIR}/armhf_preinst)
set(tarball ${STATIC_ARM_TARBALL})
if(tarball STREQUAL "")
    message(FATAL_ERROR "this build made a preinst and names no static tarball for it (STATIC_ARM_TARBALL)")
endif()
set(failures "")
# run(ACTION MACHINE STATUS): the preinst, given ACTION where uname -m says MACHINE, exits with
# STATUS, refusing in one line, and writes nothing on its standard output.
function(run action machine expected_status)
    file(WRITE ${folder}/uname "#!/bin/sh\necho ${machine}\n")
    file(CHMOD ${folder}/uname PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${folder}:$ENV{PATH}" ${SH} ${preinst} ${action}
        OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE status)
    set(as_said ON)
    if(expected_status EQUAL 0 AND NOT said STREQUAL "")
        set(as_said OFF)
    elseif(NOT expected_status EQUAL 0)
        string(FIND "${said}" "\n" line_end)
        string(LENGTH "${said}" length)
        math(EXPR last "${length} - 1")
        string(FIND "${said}" " ${machine}:" names_machine)
        string(FIND "${said}" "${tarball}" names_tarball)
        if(NOT said MATCHES "^demorse: " OR NOT line_end EQUAL last OR names_machine LESS 0 OR names_tarball LESS 0)
            set(as_said OFF)
        endif()
    endif()
    if(NOT status STREQUAL expected_status OR NOT as_said OR NOT out STREQUAL "")
        string(APPEND failures "preinst ${action} on ${machine} exited with ${status} and said\n${out}${said}"
            "and it must exit with ${expected_status}, and refusing, say one line naming ${machine} and ${tarball}\n\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

# Refused: what Debian's armhf, ARMv7, does not run.
run(install armv6l 1)
run(upgrade armv6l 1)
run(install armv5tel 1)
run(install armv4tl 1)
# Taken: ARMv7, and a 32-bit Arm system on a 64-bit Arm machine.
run(install armv7l 0)
run(upgrade armv7l 0)
run(install armv8l 0)
run(install aarch64 0)
# dpkg's other step, which installs nothing.
run(abort-upgrade armv6l 0)
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE ${folder})
message("the armhf package's preinst refuses ARMv6 and older in one line naming ${tarball}, and takes ARMv7 and later")

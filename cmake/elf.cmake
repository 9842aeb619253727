# The one reader of ELF programs, through readelf (READELF), for the tests, the Debian package's
# Depends and the release's checks. Included, it defines the functions below; run as
#   cmake -DREADELF=readelf -DPROGRAM=FILE -P elf.cmake
# it prints what elf_linkage and elf_libraries find, one fact a line: "linkage dynamic", "linkage
# static" or "linkage not_elf", "interpreter PATH" where there is one, and "library NAME" for each.
# The interpreter belongs to the C library: on aarch64 the stack protector's guard is its symbol.

# elf_linkage(PROGRAM VARIABLE): VARIABLE is dynamic for an ELF program with a program interpreter,
# which loads its libraries, static for one without, which loads none, and not_elf for a file of
# another format, such as an exe or a WASI module.
function(elf_linkage program variable)
    file(READ "${program}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        set(${variable} not_elf PARENT_SCOPE)
        return()
    endif()
    elf_libraries(${program} libraries interpreter)
    if(interpreter STREQUAL "")
        set(${variable} static PARENT_SCOPE)
    else()
        set(${variable} dynamic PARENT_SCOPE)
    endif()
endfunction()

# elf_libraries(PROGRAM LIBRARIES INTERPRETER): LIBRARIES, the sonames that PROGRAM needs, less its
# program interpreter's, sorted; INTERPRETER, that interpreter's path, empty for a static program.
function(elf_libraries program libraries_variable interpreter_variable)
    if(NOT READELF)
        message(FATAL_ERROR "no readelf was found to read ${program} with (Debian's binutils)")
    endif()
    execute_process(COMMAND ${READELF} --wide --dynamic --program-headers ${program}
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" libraries "${listing}")
    list(TRANSFORM libraries REPLACE "^[^[]*\\[|\\].*$" "")
    set(interpreter "")
    if(listing MATCHES "Requesting program interpreter: ([^]]*)\\]")
        set(interpreter ${CMAKE_MATCH_1})
        get_filename_component(interpreter_name ${interpreter} NAME)
        list(REMOVE_ITEM libraries ${interpreter_name})
    endif()
    list(SORT libraries)
    set(${libraries_variable} "${libraries}" PARENT_SCOPE)
    set(${interpreter_variable} "${interpreter}" PARENT_SCOPE)
endfunction()

# elf_newest_glibc(PROGRAM VARIABLE): VARIABLE, the newest version of the C library that PROGRAM
# names, such as 2.34, or empty. glibc versions its symbols: a program names each version node it
# needs, such as GLIBC_2.34; node GLIBC_x.y first comes with release x.y and no later release drops
# one, so every glibc from the newest node's release on runs the program.
function(elf_newest_glibc program variable)
    execute_process(COMMAND ${READELF} --wide --version-info ${program}
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "Name: GLIBC_[0-9.]+" references "${listing}")
    set(newest "")
    foreach(reference IN LISTS references)
        string(REPLACE "Name: GLIBC_" "" version "${reference}")
        if(version VERSION_GREATER newest)
            set(newest "${version}")
        endif()
    endforeach()
    set(${variable} "${newest}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT PROGRAM)
        message(FATAL_ERROR "usage: cmake -DREADELF=READELF -DPROGRAM=FILE -P elf.cmake")
    endif()
    elf_linkage(${PROGRAM} linkage)
    set(facts "linkage ${linkage}")
    if(NOT linkage STREQUAL "not_elf")
        elf_libraries(${PROGRAM} libraries interpreter)
        if(NOT interpreter STREQUAL "")
            list(APPEND facts "interpreter ${interpreter}")
        endif()
        foreach(library IN LISTS libraries)
            list(APPEND facts "library ${library}")
        endforeach()
    endif()
    list(JOIN facts "\n" facts)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${facts}" COMMAND_ERROR_IS_FATAL ANY)
endif()

# Included, with READELF set, by the tests' scripts and the Debian package's Depends script:
# elf_libraries(PROGRAM LIBRARIES INTERPRETER) sets LIBRARIES to the sonames that the ELF program
# PROGRAM needs, less its program interpreter's, and INTERPRETER to that interpreter's path, empty
# for a static program. The interpreter belongs to the C library: on aarch64 the stack protector's
# guard is its symbol.
function(elf_libraries program libraries_variable interpreter_variable)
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

# What the Windows program carries beside its code: the version resource that Windows shows in its
# properties, and no compiler ident strings, as the Linux packages leave out .comment.
function(demorse_windows_program target)
    # The holder less the year, as the maker of the program.
    string(REGEX REPLACE "^[0-9][-0-9, ]* " "" copyright_authors "${copyright_holder}")
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/version.rc.in version.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/version.rc)

    # GNU ld for Windows takes a script that adds to its own; here, one that leaves out the
    # compiler's ident strings.
    set(no_ident_script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows/no_ident.ld)
    check_linker_flag(CXX LINKER:-T,${no_ident_script} accepts_no_ident_script)
    if(accepts_no_ident_script)
        target_link_options(${target} PRIVATE LINKER:-T,${no_ident_script})
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${no_ident_script})
    endif()
endfunction()

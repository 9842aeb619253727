# The Windows install, which is also the zip: one folder with demorse.exe, LICENSE.txt, README.txt
# and the manual as HTML, each text with Windows line ends, and nothing Unix-only.
install(TARGETS demorse RUNTIME DESTINATION .)

# The holder less the year, as the maker of the program.
string(REGEX REPLACE "^[0-9][-0-9, ]* " "" copyright_authors "${copyright_holder}")
configure_file(windows/version.rc.in version.rc @ONLY)
target_sources(demorse PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/version.rc)

configure_file(${license_file} LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

if(DEMORSE_MANUAL_HTML)
    install(FILES ${DEMORSE_MANUAL_HTML} DESTINATION .)
endif()

# GNU ld for Windows takes a script that adds to its own; here, one that leaves out the compiler's
# ident strings, as the Linux packages leave out .comment.
set(no_ident_script ${CMAKE_CURRENT_SOURCE_DIR}/windows/no_ident.ld)
check_linker_flag(CXX LINKER:-T,${no_ident_script} accepts_no_ident_script)
if(accepts_no_ident_script)
    target_link_options(demorse PRIVATE LINKER:-T,${no_ident_script})
    set_property(TARGET demorse APPEND PROPERTY LINK_DEPENDS ${no_ident_script})
endif()

set(CPACK_GENERATOR ZIP)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
else()
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
endif()

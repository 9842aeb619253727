# The Unix install, which is also the Debian package: the executable, the manual page, and the
# copyright and changelog that Debian wants in the package's doc folder. Debian wants the page and the
# changelog compressed with gzip -9n, which keeps no name or time in the file, so that two builds
# give the same bytes.
include(GNUInstallDirs)

install(TARGETS demorse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's name and version in .comment is of no use to the installed program.
if(CMAKE_OBJCOPY)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:demorse>\"
        COMMAND_ERROR_IS_FATAL ANY)")
endif()

# The copyright file in Debian's machine-readable form: continuation lines start with a space, and
# an empty line is written " .".
string(REPLACE "\n\n" "\n.\n" license_text "${license_terms}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
configure_file(copyright.in copyright @ONLY)
configure_file(changelog.in changelog @ONLY)

set(manual_page ${DEMORSE_MANUAL_PAGE})
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
find_program(GZIP gzip)
if(GZIP)
    add_custom_command(OUTPUT demorse.1.gz changelog.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${manual_page} demorse.1
        COMMAND ${GZIP} -9nf demorse.1
        COMMAND ${CMAKE_COMMAND} -E copy ${changelog} changelog.copy
        COMMAND ${GZIP} -9nf changelog.copy
        COMMAND ${CMAKE_COMMAND} -E rename changelog.copy.gz changelog.gz
        DEPENDS ${manual_page} ${changelog}
        VERBATIM)
    add_custom_target(compressed_documents ALL
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/demorse.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
    set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/demorse.1.gz)
    set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
endif()

install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# The package is for the machine the program is built for, which a cross build does not run on:
# its Debian architecture comes from the compiler's target, and its Depends from the target's own C
# library, found where Debian's cross packages put it (see debian_depends.cmake.in).
find_program(DPKG_ARCHITECTURE dpkg-architecture)
if(DPKG_ARCHITECTURE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
        OUTPUT_VARIABLE target_type OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -t ${target_type} -q DEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    set(target_library_folders "")
    if(CMAKE_CROSSCOMPILING)
        foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
            list(APPEND target_library_folders -l${root}/lib)
        endforeach()
    endif()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    configure_file(debian_depends.cmake.in debian_depends.cmake.in @ONLY)
    file(GENERATE OUTPUT debian_depends.cmake INPUT ${CMAKE_CURRENT_BINARY_DIR}/debian_depends.cmake.in)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/debian_depends.cmake)
endif()

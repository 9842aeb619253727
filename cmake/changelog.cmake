# The build step that reads CHANGELOG.md, read_changelog.cmake, into the folder DEMORSE_CHANGELOG
# for the manual page's date and the packages' changelogs, made by the target changelog. Configuring
# reads only the version of it (changelog_version.cmake), and the build takes any changelog that
# has one: cpack refuses to make a package of one that does not read (packaging/release_texts.cmake).
set(DEMORSE_CHANGELOG ${PROJECT_BINARY_DIR}/changelog)
# The release it is read for, a line each; rewritten only when they change, to read it again then.
set(demorse_release "${PROJECT_VERSION}\n${DEMORSE_CONTACT}\n")
file(CONFIGURE OUTPUT ${DEMORSE_CHANGELOG}/release CONTENT "@demorse_release@" @ONLY)
set(demorse_changelog_files manual_date debian/changelog rpm older_versions refusal)
list(TRANSFORM demorse_changelog_files PREPEND ${DEMORSE_CHANGELOG}/)
add_custom_command(OUTPUT ${demorse_changelog_files}
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
        -DRELEASE=${DEMORSE_CHANGELOG}/release -DFOLDER=${DEMORSE_CHANGELOG}
        -P ${CMAKE_CURRENT_LIST_DIR}/read_changelog.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${DEMORSE_CHANGELOG}/release
        ${CMAKE_CURRENT_LIST_DIR}/read_changelog.cmake ${CMAKE_CURRENT_LIST_DIR}/formats.cmake
    COMMENT "Reading CHANGELOG.md"
    VERBATIM)
add_custom_target(changelog ALL DEPENDS ${demorse_changelog_files})

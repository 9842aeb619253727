# Run by cpack before it packs, first: no package is made of a build whose CHANGELOG.md did not read,
# with an entry for the version, nor of one whose texts that the release carries, a line of
# CPACK_DEMORSE_RELEASED_TEXTS, name an older version than CPACK_PACKAGE_VERSION as if it were
# this. The build's reading of the changelog is in the folder CPACK_DEMORSE_CHANGELOG
# (cmake/read_changelog.cmake); each refusal names the file and the line.
file(READ "${CPACK_DEMORSE_CHANGELOG}/refusal" refusal)
if(NOT refusal STREQUAL "")
    message(FATAL_ERROR "${refusal}")
endif()
file(STRINGS "${CPACK_DEMORSE_CHANGELOG}/older_versions" older_versions ENCODING UTF-8)
foreach(file IN LISTS CPACK_DEMORSE_RELEASED_TEXTS)
    file(STRINGS "${file}" lines ENCODING UTF-8)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        foreach(older IN LISTS older_versions)
            string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${older}")
            if(line MATCHES "(^|[^0-9.])${pattern}($|[^0-9.]|\\.$|\\.[^0-9])")
                message(FATAL_ERROR "${file}:${number} names ${older}, an older version than \
${CPACK_PACKAGE_VERSION}, which this release is: \"${line}\"")
            endif()
        endforeach()
    endforeach()
endforeach()

# The project's version is the one of the first released entry of CHANGELOG.md, read here before
# project() takes it, so that a new entry is the whole of a version bump. An entry is headed
# "## VERSION (YYYY-MM-DD)" or "## VERSION (YYYY-MM-DD HH:MM UTC)"; above the entries, an
# "## Unreleased" section may log changes that have no version yet: the build is then of the entry
# below it, and packaging/release refuses to release it until it has a version and a day.

# What an entry's heading matches: its version, then its year, month and day, then its time of
# day, the hour the sixth group and the minute the seventh.
set(demorse_entry_heading
    "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])( ([0-9][0-9]):([0-9][0-9]) UTC)?\\)$")
set(demorse_unreleased_heading "## Unreleased")
set(demorse_entry_forms "\"## VERSION (YYYY-MM-DD)\" or \"## VERSION (YYYY-MM-DD HH:MM UTC)\"")

# demorse_changelog_version(FILE VARIABLE): sets VARIABLE to the version of FILE's first entry, or
# stops, naming the line, where no version can be read above it or it is not one that project()
# and the Windows version resource take, three numbers.
function(demorse_changelog_version changelog variable)
    file(STRINGS ${changelog} lines ENCODING UTF-8)
    get_filename_component(name ${changelog} NAME)
    set(number 0)
    set(headings 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "${demorse_entry_heading}")
            set(version "${CMAKE_MATCH_1}")
            if(NOT version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
                message(FATAL_ERROR "${name}:${number}: \"${version}\" is not a version of three \
numbers, MAJOR.MINOR.PATCH, and the build takes its version from the first entry")
            endif()
            set(${variable} ${version} PARENT_SCOPE)
            return()
        elseif(line MATCHES "^## ")
            math(EXPR headings "${headings} + 1")
            if(NOT (line STREQUAL demorse_unreleased_heading AND headings EQUAL 1))
                message(FATAL_ERROR "${name}:${number}: \"${line}\" is not an entry heading of the \
form ${demorse_entry_forms}, nor \"${demorse_unreleased_heading}\" above the entries, and the build \
takes its version from the first entry")
            endif()
        endif()
    endforeach()
    message(FATAL_ERROR "${name} has no entry headed ${demorse_entry_forms}, and the build takes \
its version from the first one")
endfunction()

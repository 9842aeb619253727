# cmake -DBUILD_FACTS=FILE -P version_of_the_build.cmake: the project, copied with a changelog of
# the test's own and built for this machine, is of the first entry's version, below the changes of
# an "## Unreleased" section on top: build/version, the manual page, the Debian changelog and the
# package's name say it, and the changes that have no version are in none of them. Given their
# version, as a release does, the same build is of it without being configured by hand; and a
# changelog whose version does not read stops the configuration, by its line.
cmake_minimum_required(VERSION 3.20)
include(${BUILD_FACTS})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/scratch_folder.cmake)

scratch_folder(folder ${BUILD_DIR}/version_of_the_build)
set(project ${folder}/project)
set(build ${folder}/build)
# What configuring and packing the program read, without the tests.
foreach(entry IN ITEMS CMakeLists.txt cmake src man packaging wasm LICENSE README.md HACKING.md)
    file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${project})
endforeach()
get_filename_component(cmake_folder ${CMAKE_COMMAND} DIRECTORY)
# The copy is built by this machine's own compiler, whatever flags the preset under test gives its own.
set(cmake ${CMAKE_COMMAND} -E env --unset=CFLAGS --unset=CXXFLAGS --unset=LDFLAGS ${CMAKE_COMMAND})
set(cpack ${cmake_folder}/cpack)

function(expect_equal what got wanted)
    if(NOT got STREQUAL wanted)
        message(FATAL_ERROR "${what} is\n${got}\nand it must be\n${wanted}")
    endif()
endfunction()
# run(COMMAND...): runs COMMAND, which must succeed.
function(run)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "[${ARGN}] failed with ${status}:\n${said}")
    endif()
endfunction()
# built_as(VERSION DATE): the build says VERSION, of DATE, everywhere, its Debian changelog is of
# VERSION, and the package is named for it; sets debian to that changelog.
function(built_as version date)
    file(READ ${build}/version said)
    expect_equal("build/version" "${said}" "${version}\n")
    file(STRINGS ${build}/man/unix/demorse.1 lines REGEX "^\\.(Dd|Os) ")
    expect_equal("the manual page's date and footer" "${lines}" ".Dd ${date};.Os demorse ${version}")
    file(READ ${build}/changelog/debian/changelog debian)
    if(NOT debian MATCHES "^demorse \\(${version}\\) unstable; urgency=medium\n")
        message(FATAL_ERROR "the Debian changelog of ${version} is\n${debian}")
    endif()
    set(debian "${debian}" PARENT_SCOPE)
    file(GLOB packages ${build}/*.deb)
    if(packages)
        file(REMOVE ${packages})
    endif()
    run(${cpack} -G DEB --config ${build}/CPackConfig.cmake -B ${build})
    file(GLOB packages RELATIVE ${build} ${build}/*.deb)
    if(NOT packages MATCHES "^demorse_${version}_[a-z0-9]+\\.deb$")
        message(FATAL_ERROR "cpack -G DEB of ${version} made \"${packages}\"")
    endif()
endfunction()

set(work "## Unreleased\n\n- Work going on.\n\n")
set(released "## 1.0.0 (2026-12-20)\n\n- First release.\n")
file(WRITE ${project}/CHANGELOG.md "# Changes\n\n${work}## 1.2.3 (2027-01-04)\n\n- A fix.\n\n${released}")
run(${cmake} -S ${project} -B ${build} -DBUILD_TESTING=OFF)
run(${cmake} --build ${build})
built_as(1.2.3 "January 4, 2027")
if(debian MATCHES "Work going on")
    message(FATAL_ERROR "the Debian changelog of 1.2.3 logs a change that has no version yet:\n${debian}")
endif()

# The version bump of a release: the Unreleased heading given a version and a day.
file(WRITE ${project}/CHANGELOG.md "# Changes\n\n## 1.2.4 (2027-01-05)\n\n- Work going on.\n\n${released}")
run(${cmake} --build ${build})
built_as(1.2.4 "January 5, 2027")
if(NOT debian MATCHES "^demorse \\(1.2.4\\) unstable; urgency=medium\n\n  \\* Work going on\\.\n")
    message(FATAL_ERROR "the Debian changelog of 1.2.4 does not log its change:\n${debian}")
endif()

# A heading that does not read stops the configuration, before a compiler is looked for.
file(WRITE ${project}/CHANGELOG.md "# Changes\n\n## 1.2.5 (2027-01-06 18:30:00 UTC)\n\n${released}")
execute_process(COMMAND ${cmake} -S ${project} -B ${folder}/refused
    OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
string(REGEX REPLACE "[ \n]+" " " one_line "${said}")
if(status EQUAL 0 OR NOT one_line MATCHES "CHANGELOG.md:3: \"## 1.2.5 \\(2027-01-06 18:30:00 UTC\\)\" is not an entry heading"
        OR said MATCHES "compiler identification")
    message(FATAL_ERROR "configuring with a heading that does not read exited with ${status}:\n${said}")
endif()

file(REMOVE_RECURSE ${folder})
message("the build is of its changelog's first entry, below an Unreleased section, and of the next once that has its version")

# The programs and folders the tests use, as raw string literals in a header of their own for each
# configuration, which take any path as it is: quotes and backslashes included, as no macro on a
# command line would. test_programs_folder holds it.
function(raw_literal variable text)
    set(${variable} "R\"path(${text})path\"" PARENT_SCOPE)
endfunction()
set(emulator_literals "")
foreach(argument IN LISTS emulator)
    raw_literal(literal "${argument}")
    list(APPEND emulator_literals "${literal}")
endforeach()
list(JOIN emulator_literals ", " emulator_literals)
list(LENGTH emulator emulator_length)
raw_literal(demorse_executable "${tested_program}")
raw_literal(flaky_write_library "$<$<TARGET_EXISTS:flaky_write>:$<TARGET_FILE:flaky_write>>")
raw_literal(flaky_write_log_folder "${CMAKE_CURRENT_BINARY_DIR}")
# What cmake/elf.cmake reads in demorse, where the stand-in write needs to know.
set(demorse_elf_facts ${CMAKE_CURRENT_BINARY_DIR}/$<CONFIG>/demorse_elf_facts.txt)
raw_literal(demorse_elf_facts_literal "$<$<TARGET_EXISTS:flaky_write>:${demorse_elf_facts}>")
raw_literal(manual_page_source "${PROJECT_SOURCE_DIR}/man/demorse.1.in")
raw_literal(decode_cases_file "${PROJECT_SOURCE_DIR}/tests/decode_cases.txt")
raw_literal(argument_layout_probe "$<$<TARGET_EXISTS:argument_layout>:$<TARGET_FILE:argument_layout>>")
set(test_programs_folder ${CMAKE_CURRENT_BINARY_DIR}/$<CONFIG>)
file(GENERATE OUTPUT ${test_programs_folder}/test_programs.hpp CONTENT "\
// Made by CMake: the programs and folders the tests use.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view demorse_executable = ${demorse_executable};
// The command that runs a program built for another machine, or none.
inline constexpr std::array<std::string_view, ${emulator_length}> demorse_emulator{${emulator_literals}};
// True for a WASI module, whose runtime hands it no signal and opens /dev/null on a closed
// standard output before the module starts.
inline constexpr bool demorse_is_wasi_module = $<IF:$<BOOL:${wasi_module}>,true,false>;
// Empty where there is no stand-in write.
inline constexpr std::string_view flaky_write_library = ${flaky_write_library};
inline constexpr std::string_view flaky_write_log_folder = ${flaky_write_log_folder};
// What cmake/elf.cmake found in demorse, a fact a line; empty where there is no stand-in write.
inline constexpr std::string_view demorse_elf_facts = ${demorse_elf_facts_literal};
// The manual page's source, which holds its table of codes.
inline constexpr std::string_view manual_page_source = ${manual_page_source};
// The decoding cases, which the page's test reads too.
inline constexpr std::string_view decode_cases_file = ${decode_cases_file};
// Empty where there is no probe, as for a WASI module, which sees no environment.
inline constexpr std::string_view argument_layout_probe = ${argument_layout_probe};
")

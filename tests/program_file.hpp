// What the built program's file says of how it was linked.
#pragma once

#include <string_view>

enum class program_linkage {
    dynamic,     // an ELF program with a program interpreter, which loads its libraries
    static_elf,  // an ELF program without one: it loads no library, LD_PRELOAD's neither
    not_elf,     // a file of another format, whose loader this test cannot tell
};

program_linkage linkage_of(std::string_view path);

// The decoder's vocabulary: the entry type, the table of the Morse codes it knows and the word gap,
// and match_code, which finds the entry that stands at a position of a message.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct code_entry {
    std::string_view pattern; // dots "." and dashes "_" with one space between, or the four-space word gap
    std::string_view text;    // what the code decodes to
    std::int32_t advance;     // how far the scan moves on after a match
};

// Every code the decoder knows and the word gap, in the order match_code tries them.
extern const std::array<code_entry, 38> code_table;

// The first entry of code_table whose pattern stands at `position` of the NUL-terminated `message`,
// or nullptr when none does. `position` must not lie past the NUL, and no byte past it is read.
const code_entry* match_code(const char* message, std::int32_t position);

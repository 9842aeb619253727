// The plain way to match: try the entries of code_table one by one, in order, and take the first
// whose pattern stands at the position. match_code gives the same answer through an index that is
// derived from this search as the program is compiled; the tests check the two against each other.
#pragma once

#include "code_table.hpp"

#include <cstdint>
#include <string_view>

constexpr bool pattern_at(const char* message, std::int32_t position, std::string_view pattern)
{
    // No pattern holds a NUL, so a comparison that reaches the end of the message fails there.
    const char* byte = message + position;
    for (const char expected : pattern) {
        if (*byte++ != expected) {
            return false;
        }
    }
    return true;
}

constexpr const code_entry* match_code_in_table_order(const char* message, std::int32_t position)
{
    for (const code_entry& entry : code_table) {
        if (pattern_at(message, position, entry.pattern)) {
            return &entry;
        }
    }
    return nullptr;
}

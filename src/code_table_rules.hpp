// The rules that a code table keeps and that the scan and match_code rely on. Each rule takes a table,
// so that the program's build can hold code_table to it and the tests can show that it rejects a
// table that breaks it.
#pragma once

#include "code_table.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace code_table_rules {

using table = std::span<const code_entry>;

inline constexpr std::string_view word_gap = "    ";
inline constexpr std::int32_t gap_between_codes = 3;
inline constexpr std::size_t longest_code = 5;

constexpr bool is_symbol(char byte)
{
    return byte == '_' || byte == '.';
}

constexpr bool is_code(const code_entry& entry)
{
    return entry.pattern != word_gap;
}

// Symbols at the even offsets, single spaces at the odd ones.
constexpr bool alternates(std::string_view pattern)
{
    for (std::size_t offset = 0; offset < pattern.size(); ++offset) {
        if (offset % 2 == 0 ? !is_symbol(pattern[offset]) : pattern[offset] != ' ') {
            return false;
        }
    }
    return true;
}

constexpr bool codes_alternate(table entries)
{
    return std::all_of(entries.begin(), entries.end(),
                       [](const code_entry& entry) { return !is_code(entry) || alternates(entry.pattern); });
}

// Every code has one to five symbols, and so ends with a symbol: an odd length of at most nine.
constexpr bool codes_have_one_to_five_symbols(table entries)
{
    return std::all_of(entries.begin(), entries.end(), [](const code_entry& entry) {
        const std::size_t length = entry.pattern.size();
        return !is_code(entry) || (length % 2 == 1 && length <= 2 * longest_code - 1);
    });
}

constexpr bool is_code_text(std::string_view text)
{
    const auto is_letter_or_digit = [](char byte) {
        return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
    };
    return text == "ch" || (text.size() == 1 && is_letter_or_digit(text[0]));
}

// A code decodes to one lower-case letter, one digit or "ch"; the word gap to one space.
constexpr bool texts_are_letters_digits_or_ch(table entries)
{
    return std::all_of(entries.begin(), entries.end(), [](const code_entry& entry) {
        return is_code(entry) ? is_code_text(entry.text) : entry.text == " ";
    });
}

// A code's advance passes over its pattern and the gap between codes; the word gap's over itself.
constexpr bool advances_pass_the_gap(table entries)
{
    return std::all_of(entries.begin(), entries.end(), [](const code_entry& entry) {
        const auto length = static_cast<std::int32_t>(entry.pattern.size());
        return entry.advance == length + (is_code(entry) ? gap_between_codes : 0);
    });
}

constexpr bool has_the_word_gap(table entries)
{
    return !std::all_of(entries.begin(), entries.end(), is_code);
}

// True when some pattern `clashes` with the pattern of an entry before it.
template <typename predicate>
constexpr bool any_clash(table entries, predicate clashes)
{
    for (std::size_t later = 0; later < entries.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (clashes(entries[earlier].pattern, entries[later].pattern)) {
                return true;
            }
        }
    }
    return false;
}

constexpr bool no_pattern_twice(table entries)
{
    return !any_clash(entries, [](std::string_view earlier, std::string_view later) { return later == earlier; });
}

// The first entry that matches wins, so a pattern after a shorter one that it begins with could
// never match: the longer stands first, and the longest code present is the one decoded.
constexpr bool longer_patterns_first(table entries)
{
    return !any_clash(entries, [](std::string_view earlier, std::string_view later) {
        return later.size() > earlier.size() && later.starts_with(earlier);
    });
}

} // namespace code_table_rules

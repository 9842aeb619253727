// The codes the decoder knows and the matcher over them. What the scan relies on of the table is
// checked below at build time, so an edit that breaks it does not compile.
#include "code_table.hpp"

#include <cstddef>

// Entries are tried in this order and the first that matches wins, so each pattern stands before
// every shorter pattern it begins with: the longest code present at a position is the one decoded.
constexpr std::array<code_entry, 38> code_table{{
    {"_ _ _ _ _", "0",  12},
    {"_ _ _ _ .", "9",  12},
    {"_ _ _ . .", "8",  12},
    {"_ _ _ _",   "ch", 10},
    {"_ _ _",     "o",   8},
    {"_ _ . _",   "q",  10},
    {"_ _ . . .", "7",  12},
    {"_ _ . .",   "z",  10},
    {"_ _ .",     "g",   8},
    {"_ _",       "m",   6},
    {"_ . _ _",   "y",  10},
    {"_ . _ .",   "c",  10},
    {"_ . _",     "k",   8},
    {"_ . . _",   "x",  10},
    {"_ . . . .", "6",  12},
    {"_ . . .",   "b",  10},
    {"_ . .",     "d",   8},
    {"_ .",       "n",   6},
    {"_",         "t",   4},
    {". _ _ _ _", "1",  12},
    {". _ _ _",   "j",  10},
    {". _ _ .",   "p",  10},
    {". _ _",     "w",   8},
    {". _ . .",   "l",  10},
    {". _ .",     "r",   8},
    {". _",       "a",   6},
    {". . _ _ _", "2",  12},
    {". . _ .",   "f",  10},
    {". . _",     "u",   8},
    {". . . _ _", "3",  12},
    {". . . _",   "v",  10},
    {". . . . _", "4",  12},
    {". . . . .", "5",  12},
    {". . . .",   "h",  10},
    {". . .",     "s",   8},
    {". .",       "i",   6},
    {".",         "e",   4},
    {"    ",      " ",   4},
}};

namespace {

constexpr std::string_view word_gap = "    ";
constexpr std::int32_t gap_between_codes = 3;
constexpr std::size_t most_symbols = 5;

constexpr bool pattern_at(const char* message, std::int32_t position, std::string_view pattern)
{
    // No pattern holds a NUL, so a comparison that reaches the end of the message fails there.
    for (std::size_t offset = 0; offset < pattern.size(); ++offset) {
        if (message[static_cast<std::size_t>(position) + offset] != pattern[offset]) {
            return false;
        }
    }
    return true;
}

constexpr const code_entry* first_match(const char* message, std::int32_t position)
{
    for (const code_entry& entry : code_table) {
        if (pattern_at(message, position, entry.pattern)) {
            return &entry;
        }
    }
    return nullptr;
}

// Symbols at the even offsets, single spaces at the odd ones.
constexpr bool is_code_pattern(std::string_view pattern)
{
    if (pattern.size() % 2 == 0 || pattern.size() > 2 * most_symbols - 1) {
        return false;
    }
    for (std::size_t offset = 0; offset < pattern.size(); ++offset) {
        const char byte = pattern[offset];
        const bool is_symbol = byte == '_' || byte == '.';
        if (offset % 2 == 0 ? !is_symbol : byte != ' ') {
            return false;
        }
    }
    return true;
}

constexpr bool is_code_text(std::string_view text)
{
    if (text == "ch") {
        return true;
    }
    return text.size() == 1 && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= '0' && text[0] <= '9'));
}

constexpr bool is_well_formed(const code_entry& entry)
{
    if (entry.pattern == word_gap) {
        return entry.text == " " && entry.advance == static_cast<std::int32_t>(word_gap.size());
    }
    return is_code_pattern(entry.pattern) && is_code_text(entry.text) &&
           entry.advance == static_cast<std::int32_t>(entry.pattern.size()) + gap_between_codes;
}

// Each check below gives the index of the first entry that breaks it, or none_found.
constexpr std::size_t none_found = code_table.size();

constexpr std::size_t first_malformed_entry()
{
    for (std::size_t index = 0; index < code_table.size(); ++index) {
        if (!is_well_formed(code_table[index])) {
            return index;
        }
    }
    return none_found;
}

// The index of the first entry whose pattern `clashes` with the pattern of an entry before it.
template <typename predicate>
constexpr std::size_t first_clash(predicate clashes)
{
    for (std::size_t later = 0; later < code_table.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (clashes(code_table[earlier].pattern, code_table[later].pattern)) {
                return later;
            }
        }
    }
    return none_found;
}

constexpr bool is_same(std::string_view earlier, std::string_view later)
{
    return later == earlier;
}

constexpr bool begins_with(std::string_view earlier, std::string_view later)
{
    return later.starts_with(earlier);
}

static_assert(first_malformed_entry() == none_found,
              "each entry is a code of 1 to 5 symbols \"_\" or \".\" with single spaces between them, "
              "a text of one lower-case letter, one digit or \"ch\", and an advance of the pattern's "
              "length plus 3; or the four-space word gap, the text \" \" and an advance of 4");
static_assert(first_clash(is_same) == none_found, "no two entries have the same pattern");
static_assert(first_clash(begins_with) == none_found,
              "a pattern that stands after a shorter pattern it begins with can never match: "
              "list the longer one first");

constexpr std::string_view text_at(const char* message, std::int32_t position)
{
    const code_entry* entry = first_match(message, position);
    return entry != nullptr ? entry->text : std::string_view{};
}

// Reading past a literal's NUL is an error in a constant expression, so these also show that
// matching stops at the end of the message.
static_assert(text_at("_ _ _ _", 0) == "ch");
static_assert(text_at("_ _ _ _ _", 0) == "0");
static_assert(text_at(".", 0) == "e" && text_at("_", 0) == "t");
static_assert(text_at(". _ . _", 0) == "r");
static_assert(text_at("_ _ _ _ _ _", 0) == "0" && text_at(". _ _ _ _ _", 0) == "1");
static_assert(text_at("_ _ _ . _ _", 0) == "o" && text_at("_ _ _ . _ _", 8) == "m");
static_assert(text_at("- - -", 0).empty());
static_assert(text_at("_ _ ", 0) == "m");
static_assert(text_at("_ _ _       _", 8) == " " && text_at("   ", 0).empty());

} // namespace

const code_entry* match_code(const char* message, std::int32_t position)
{
    return first_match(message, position);
}

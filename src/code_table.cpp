// The codes the decoder knows and the matcher over them. What the scan relies on of the table is
// checked below at build time, so an edit that breaks it does not compile.
#include "code_table.hpp"

#include <algorithm>
#include <bit>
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

constexpr bool is_symbol(char byte)
{
    return byte == '_' || byte == '.';
}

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

// The checks below take a table, so that they can be shown to reject broken ones as well as to
// accept code_table.

// Symbols at the even offsets, single spaces at the odd ones.
constexpr bool is_code_pattern(std::string_view pattern)
{
    if (pattern.size() % 2 == 0 || pattern.size() > 2 * most_symbols - 1) {
        return false;
    }
    for (std::size_t offset = 0; offset < pattern.size(); ++offset) {
        const char byte = pattern[offset];
        if (offset % 2 == 0 ? !is_symbol(byte) : byte != ' ') {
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

template <std::size_t size>
constexpr bool all_well_formed(const std::array<code_entry, size>& table)
{
    return std::ranges::all_of(table, is_well_formed);
}

// True when some pattern `clashes` with the pattern of an entry before it.
template <std::size_t size, typename predicate>
constexpr bool any_clash(const std::array<code_entry, size>& table, predicate clashes)
{
    for (std::size_t later = 0; later < size; ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (clashes(table[earlier].pattern, table[later].pattern)) {
                return true;
            }
        }
    }
    return false;
}

constexpr bool is_same(std::string_view earlier, std::string_view later)
{
    return later == earlier;
}

constexpr bool begins_with(std::string_view earlier, std::string_view later)
{
    return later.starts_with(earlier);
}

static_assert(all_well_formed(code_table),
              "each entry is a code of 1 to 5 symbols \"_\" or \".\" with single spaces between them, "
              "a text of one lower-case letter, one digit or \"ch\", and an advance of the pattern's "
              "length plus 3; or the four-space word gap, the text \" \" and an advance of 4");
static_assert(!any_clash(code_table, is_same), "no two entries have the same pattern");
static_assert(!any_clash(code_table, begins_with),
              "a pattern that stands after a shorter pattern it begins with can never match: "
              "list the longer one first");

// Each small table breaks one rule and is rejected by the check for it.
constexpr std::array<code_entry, 1> malformed_pattern{{{"._", "a", 5}}};
constexpr std::array<code_entry, 1> spaces_doubled{{{".  _", "a", 7}}};
constexpr std::array<code_entry, 1> six_symbols{{{". . . . . .", "h", 14}}};
constexpr std::array<code_entry, 1> wrong_advance{{{". _", "a", 4}}};
constexpr std::array<code_entry, 1> wrong_gap_advance{{{"    ", " ", 7}}};
constexpr std::array<code_entry, 1> upper_case_text{{{". _", "A", 6}}};
constexpr std::array<code_entry, 1> punctuation_text{{{". _", "?", 6}}};
constexpr std::array<code_entry, 2> duplicate_pattern{{{". _", "a", 6}, {". _", "b", 6}}};
constexpr std::array<code_entry, 2> shorter_first{{{".", "e", 4}, {". .", "i", 6}}};
static_assert(!all_well_formed(malformed_pattern) && !all_well_formed(spaces_doubled) &&
              !all_well_formed(six_symbols));
static_assert(!all_well_formed(wrong_advance) && !all_well_formed(wrong_gap_advance));
static_assert(!all_well_formed(upper_case_text) && !all_well_formed(punctuation_text));
static_assert(all_well_formed(duplicate_pattern) && any_clash(duplicate_pattern, is_same));
static_assert(all_well_formed(shorter_first) && !any_clash(shorter_first, is_same) &&
              any_clash(shorter_first, begins_with));

// The index. Every pattern but the word gap is a run of one to five symbols at the offsets 0, 2, 4,
// 6 and 8 with single spaces between, and it examines nothing after itself. So the entries that
// match at a position are the same as those that match the run of symbols found there written
// alone: the table-order search gives one answer for both. The index holds that answer for each of
// the 62 runs, found by the search itself when the program is compiled, so an edit of the table
// changes the index with it. The answer is the longest code present, as two patterns that match at
// one position always begin one another and the table lists the longer first. A run is keyed by its
// symbols as bits, a dash 1 and a dot 0, below a leading 1 that marks its length. Where no symbol
// stands, only the entries that begin with no symbol can match, and they are tried in table order.
constexpr std::uint32_t empty_run = 1;
constexpr std::size_t run_keys = std::size_t{2} << most_symbols;

using code_index = std::array<const code_entry*, run_keys>;

constexpr std::uint32_t add_symbol(std::uint32_t key, char symbol)
{
    return (key << 1U) | (symbol == '_' ? 1U : 0U);
}

// Writes the run keyed by `key` as its pattern, at `out`, and gives the pattern's length.
constexpr std::size_t write_run(std::uint32_t key, char* out)
{
    std::size_t length = 0;
    for (std::uint32_t bit = std::bit_floor(key) >> 1U; bit != 0; bit >>= 1U) {
        if (length > 0) {
            out[length++] = ' ';
        }
        out[length++] = (key & bit) != 0 ? '_' : '.';
    }
    return length;
}

constexpr code_index derive_index()
{
    code_index index{};
    for (std::uint32_t key = empty_run + 1; key < run_keys; ++key) {
        std::array<char, 2 * most_symbols> run{};
        write_run(key, run.data());
        index[key] = first_match(run.data(), 0);
    }
    return index;
}

constexpr std::size_t count_beginning_with_no_symbol()
{
    std::size_t count = 0;
    for (const code_entry& entry : code_table) {
        count += is_symbol(entry.pattern[0]) ? 0 : 1;
    }
    return count;
}

using other_entries = std::array<const code_entry*, count_beginning_with_no_symbol()>;

constexpr other_entries derive_other_entries()
{
    other_entries entries{};
    std::size_t count = 0;
    for (const code_entry& entry : code_table) {
        if (!is_symbol(entry.pattern[0])) {
            entries[count++] = &entry;
        }
    }
    return entries;
}

constexpr code_index code_table_index = derive_index();
constexpr other_entries code_table_others = derive_other_entries();

// Reads the run of symbols at `position`, stopping at the first byte that does not continue it.
constexpr std::uint32_t run_at(const char* message, std::int32_t position)
{
    const char* start = message + position;
    std::uint32_t key = empty_run;
    for (std::size_t symbol = 0; symbol < most_symbols; ++symbol) {
        if (symbol > 0 && start[2 * symbol - 1] != ' ') {
            break;
        }
        const char byte = start[2 * symbol];
        if (!is_symbol(byte)) {
            break;
        }
        key = add_symbol(key, byte);
    }
    return key;
}

constexpr const code_entry* indexed_match(const char* message, std::int32_t position)
{
    const std::uint32_t key = run_at(message, position);
    if (key != empty_run) {
        const code_entry* entry = code_table_index[key];
        return entry;
    }
    for (const code_entry* entry : code_table_others) {
        if (pattern_at(message, position, entry->pattern)) {
            return entry;
        }
    }
    return nullptr;
}

// The index gives the table-order search's answer for every code of one to six symbols, alone, and
// followed by a word gap and a code.
constexpr bool index_agrees_on_codes()
{
    constexpr std::string_view after = "       _";
    for (std::uint32_t key = empty_run + 1; key < run_keys * 2; ++key) {
        std::array<char, 2 * (most_symbols + 1) + after.size()> message{};
        const std::size_t length = write_run(key, message.data());
        for (const bool followed : {false, true}) {
            for (std::size_t offset = 0; followed && offset < after.size(); ++offset) {
                message[length + offset] = after[offset];
            }
            if (indexed_match(message.data(), 0) != first_match(message.data(), 0)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(index_agrees_on_codes(), "the index gives the table's answer for every code");

constexpr std::string_view text_at(const char* message, std::int32_t position)
{
    const code_entry* entry = indexed_match(message, position);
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
    return indexed_match(message, position);
}

const code_entry* match_code_in_table_order(const char* message, std::int32_t position)
{
    return first_match(message, position);
}

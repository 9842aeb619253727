// The rules of a code table, shown to reject what breaks them. Each small table below breaks one rule
// and keeps all the others, so a rule whose check let it through, or another rule that rejected it
// too, fails this file's build.
#include "code_table_rules.hpp"

#include <array>
#include <cstddef>

namespace {

using namespace code_table_rules;

using rule = bool (*)(table);

constexpr rule every_rule[] = {
    codes_alternate,  codes_have_one_to_five_symbols, texts_are_letters_digits_or_ch, advances_pass_the_gap,
    has_the_word_gap, no_pattern_twice,               longer_patterns_first,
};

constexpr code_entry gap{"    ", " ", 4};

// The tables are taken by value: a span over a temporary array is no constant expression to g++ 12
// in libstdc++'s debug mode (_GLIBCXX_DEBUG), which checks the span's range against null.
template <std::size_t size>
constexpr std::size_t rules_rejecting(const std::array<code_entry, size> entries)
{
    std::size_t count = 0;
    for (const rule each : every_rule) {
        count += each(entries) ? 0 : 1;
    }
    return count;
}

// Whether `entries` are rejected by `broken` and accepted by every other rule.
template <std::size_t size>
constexpr bool breaks_only(const std::array<code_entry, size> entries, rule broken)
{
    return !broken(entries) && rules_rejecting(entries) == 1;
}

// A table that keeps them all, so that no rule is met by rejecting everything.
static_assert(rules_rejecting(std::array{code_entry{". _", "a", 6}, code_entry{".", "e", 4}, gap}) == 0);

static_assert(breaks_only(std::array{code_entry{"._.", "r", 6}, gap}, codes_alternate));
static_assert(breaks_only(std::array{code_entry{". - .", "r", 8}, gap}, codes_alternate));
static_assert(breaks_only(std::array{code_entry{".   .", "i", 8}, gap}, codes_alternate));
static_assert(breaks_only(std::array{gap, code_entry{"   ", "e", 6}}, codes_alternate));

static_assert(breaks_only(std::array{code_entry{". ", "e", 5}, gap}, codes_have_one_to_five_symbols));
static_assert(breaks_only(std::array{gap, code_entry{"", "e", 3}}, codes_have_one_to_five_symbols));
static_assert(breaks_only(std::array{code_entry{". . . . . .", "h", 14}, gap}, codes_have_one_to_five_symbols));

static_assert(breaks_only(std::array{code_entry{". _", "A", 6}, gap}, texts_are_letters_digits_or_ch));
static_assert(breaks_only(std::array{code_entry{". _", "?", 6}, gap}, texts_are_letters_digits_or_ch));
static_assert(breaks_only(std::array{code_entry{". _", "ab", 6}, gap}, texts_are_letters_digits_or_ch));
static_assert(breaks_only(std::array{code_entry{". _", "", 6}, gap}, texts_are_letters_digits_or_ch));
static_assert(breaks_only(std::array{code_entry{". _", " ", 6}, gap}, texts_are_letters_digits_or_ch));
static_assert(breaks_only(std::array{code_entry{"    ", "_", 4}}, texts_are_letters_digits_or_ch));

static_assert(breaks_only(std::array{code_entry{". _", "a", 4}, gap}, advances_pass_the_gap));
static_assert(breaks_only(std::array{code_entry{"    ", " ", 7}}, advances_pass_the_gap));

static_assert(breaks_only(std::array{code_entry{".", "e", 4}}, has_the_word_gap));

static_assert(breaks_only(std::array{code_entry{". _", "a", 6}, code_entry{". _", "b", 6}, gap}, no_pattern_twice));
static_assert(breaks_only(std::array{gap, gap}, no_pattern_twice));

static_assert(breaks_only(std::array{code_entry{".", "e", 4}, code_entry{". .", "i", 6}, gap}, longer_patterns_first));
static_assert(breaks_only(std::array{code_entry{"_", "t", 4}, code_entry{"_ _ _ _ _", "0", 12}, gap},
                          longer_patterns_first));

} // namespace

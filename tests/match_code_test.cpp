// match_code over a position of a message: which text it finds there, if any.
#include "code_table.hpp"
#include "table_order_search.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct match_case {
    const char* name;
    std::string_view message;
    std::int32_t position;
    std::optional<std::string_view> text; // none when nothing may match
};

void PrintTo(const match_case& c, std::ostream* out)
{
    *out << c.name;
}

class match_code_test : public testing::TestWithParam<match_case> {};

TEST_P(match_code_test, finds_the_expected_text)
{
    const match_case& c = GetParam();
    // A copy in a heap block of exactly the message and its NUL, so that under AddressSanitizer a
    // read past the NUL is caught.
    const auto message = std::make_unique<char[]>(c.message.size() + 1);
    c.message.copy(message.get(), c.message.size());
    message[c.message.size()] = '\0';
    const code_entry* entry = match_code(message.get(), c.position);
    if (c.text) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text, *c.text);
    } else {
        EXPECT_EQ(entry, nullptr) << "matched " << entry->pattern;
    }
}

std::string case_name(const testing::TestParamInfo<match_case>& info)
{
    return info.param.name;
}

// International Morse code, in the order of the alphabet.
INSTANTIATE_TEST_SUITE_P(every_code, match_code_test, testing::Values(
    match_case{"a", ". _", 0, "a"},
    match_case{"b", "_ . . .", 0, "b"},
    match_case{"c", "_ . _ .", 0, "c"},
    match_case{"d", "_ . .", 0, "d"},
    match_case{"e", ".", 0, "e"},
    match_case{"f", ". . _ .", 0, "f"},
    match_case{"g", "_ _ .", 0, "g"},
    match_case{"h", ". . . .", 0, "h"},
    match_case{"i", ". .", 0, "i"},
    match_case{"j", ". _ _ _", 0, "j"},
    match_case{"k", "_ . _", 0, "k"},
    match_case{"l", ". _ . .", 0, "l"},
    match_case{"m", "_ _", 0, "m"},
    match_case{"n", "_ .", 0, "n"},
    match_case{"o", "_ _ _", 0, "o"},
    match_case{"p", ". _ _ .", 0, "p"},
    match_case{"q", "_ _ . _", 0, "q"},
    match_case{"r", ". _ .", 0, "r"},
    match_case{"s", ". . .", 0, "s"},
    match_case{"t", "_", 0, "t"},
    match_case{"u", ". . _", 0, "u"},
    match_case{"v", ". . . _", 0, "v"},
    match_case{"w", ". _ _", 0, "w"},
    match_case{"x", "_ . . _", 0, "x"},
    match_case{"y", "_ . _ _", 0, "y"},
    match_case{"z", "_ _ . .", 0, "z"},
    match_case{"digit_0", "_ _ _ _ _", 0, "0"},
    match_case{"digit_1", ". _ _ _ _", 0, "1"},
    match_case{"digit_2", ". . _ _ _", 0, "2"},
    match_case{"digit_3", ". . . _ _", 0, "3"},
    match_case{"digit_4", ". . . . _", 0, "4"},
    match_case{"digit_5", ". . . . .", 0, "5"},
    match_case{"digit_6", "_ . . . .", 0, "6"},
    match_case{"digit_7", "_ _ . . .", 0, "7"},
    match_case{"digit_8", "_ _ _ . .", 0, "8"},
    match_case{"digit_9", "_ _ _ _ .", 0, "9"},
    match_case{"ch", "_ _ _ _", 0, "ch"}), case_name);

// Where one code begins another, the longer one present is found; codes with no text of their own
// give the text of their longest prefix that has one.
INSTANTIATE_TEST_SUITE_P(longest_match_wins, match_code_test, testing::Values(
    match_case{"five_dashes_not_ch", "_ _ _ _ _", 0, "0"},
    match_case{"six_dashes", "_ _ _ _ _ _", 0, "0"},
    match_case{"dot_five_dashes", ". _ _ _ _ _", 0, "1"},
    match_case{"six_dots", ". . . . . .", 0, "5"},
    match_case{"dot_dash_dot_dash", ". _ . _", 0, "r"},
    match_case{"dot_dot_dash_dash", ". . _ _", 0, "u"},
    match_case{"dash_dash_dash_dot", "_ _ _ .", 0, "o"},
    match_case{"dashes_dot_dashes", "_ _ _ . _ _", 0, "o"},
    match_case{"rest_of_that_code", "_ _ _ . _ _", 8, "m"},
    match_case{"a_gap_ends_a_code", "_ _ _   _", 0, "o"},
    match_case{"two_space_gap_ends_a_code", ". _  . _", 0, "a"},
    match_case{"after_other_bytes", "x. _", 1, "a"}), case_name);

// A pattern that would run past the end of the message fails there.
INSTANTIATE_TEST_SUITE_P(cut_off_by_the_end, match_code_test, testing::Values(
    match_case{"dash_dash_space", "_ _ ", 0, "m"},
    match_case{"four_dashes_space", "_ _ _ _ ", 0, "ch"},
    match_case{"dot_space", ". ", 0, "e"},
    match_case{"last_byte", "_ _ _ _ .", 8, "e"},
    match_case{"three_spaces_at_the_end", ".   ", 1, std::nullopt}), case_name);

INSTANTIATE_TEST_SUITE_P(bytes_that_are_no_symbols, match_code_test, testing::Values(
    match_case{"hyphens", "- - -", 0, std::nullopt},
    match_case{"letter", "s", 0, std::nullopt},
    match_case{"tab", "\t.", 0, std::nullopt},
    match_case{"high_byte", "\xff.", 0, std::nullopt},
    match_case{"one_space", "_ _", 1, std::nullopt},
    match_case{"three_spaces", "   _", 0, std::nullopt},
    match_case{"tabs_are_no_gap", "\t\t\t\t", 0, std::nullopt}), case_name);

// Four spaces are a word gap: the seven between words, less the three a code's advance passes over.
INSTANTIATE_TEST_SUITE_P(word_gap, match_code_test, testing::Values(
    match_case{"four_spaces", "    ", 0, " "},
    match_case{"rest_of_a_word_gap", ".       .", 4, " "},
    match_case{"before_a_code", "    _", 0, " "},
    match_case{"longer_run", "         ", 0, " "}), case_name);

// match_code reads at most nine bytes, so the strings of up to ten bytes over the three symbol bytes
// and one byte that is none hold every case it can meet. Each stands in a buffer of exactly its size,
// so that under AddressSanitizer a read past its NUL is caught.
TEST(match_code_index, gives_the_table_order_answer_on_every_short_string)
{
    constexpr std::array<char, 4> bytes{'.', '_', ' ', 'x'};
    constexpr std::size_t longest = 10;
    std::size_t strings = 0;
    for (std::size_t length = 0; length <= longest; ++length) {
        const auto message = std::make_unique<char[]>(length + 1);
        std::vector<std::size_t> digits(length, 0);
        for (bool more = true; more;) {
            for (std::size_t offset = 0; offset < length; ++offset) {
                message[offset] = bytes[digits[offset]];
            }
            message[length] = '\0';
            const code_entry* expected = match_code_in_table_order(message.get(), 0);
            const code_entry* found = match_code(message.get(), 0);
            if (found != expected) {
                FAIL() << "for \"" << message.get() << "\": "
                       << (found != nullptr ? found->text : "nothing") << " instead of "
                       << (expected != nullptr ? expected->text : "nothing");
            }
            ++strings;
            std::size_t digit = 0;
            while (digit < length && ++digits[digit] == bytes.size()) {
                digits[digit++] = 0;
            }
            more = digit < length;
        }
    }
    EXPECT_EQ(strings, 1398101U); // 4^0 + 4^1 + ... + 4^10
}

} // namespace

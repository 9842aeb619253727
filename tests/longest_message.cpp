// The longest message's bytes.
#include "longest_message.hpp"

#include <iterator>
#include <string_view>

std::pair<std::string, std::string> longest_message(std::size_t length)
{
    // Each code with the gap before it: three spaces within a word, seven before a new one.
    constexpr std::pair<std::string_view, std::string_view> pieces[] = {
        {"   . . . .", "h"}, {"   .", "e"}, {"       _ _ _ _", " ch"}, {"   . . .", "s"},
        {"       _ _ _ _ _", " 0"}, {"   . _ _ _ _", "1"}, {"       _ _ . .", " z"}, {"   . _ . .", "l"},
        {"       _", " t"},
    };
    std::string message = "_";
    std::string text = "t";
    for (std::size_t next = 0; message.size() + pieces[next].first.size() + 16 <= length;
         next = (next + 1) % std::size(pieces)) {
        message += pieces[next].first;
        text += pieces[next].second;
    }
    // The message so far has an odd length. A single space at the end changes nothing, so what is
    // left is made even, and then filled with "   ." (4 bytes) and at most one "   . _" (6 bytes).
    const bool space_at_the_end = (length - message.size()) % 2 == 1;
    const std::size_t filled = length - (space_at_the_end ? 1 : 0);
    if ((filled - message.size()) % 4 == 2) {
        message += "   . _";
        text += "a";
    }
    while (message.size() < filled) {
        message += "   .";
        text += "e";
    }
    if (space_at_the_end) {
        message += ' ';
    }
    return {message, text + "\n"};
}

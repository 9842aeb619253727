// Prints a row of an HTML table for each code of code_table, as the manual lists them: the letters
// from a to z, ch, then the digits from 0 to 9. The page's table is made of its output.
#include "code_table.hpp"
#include "code_table_rules.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

int listing_rank(std::string_view text)
{
    if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z') {
        return 0;
    }
    return text == "ch" ? 1 : 2;
}

} // namespace

int main()
{
    std::vector<code_entry> codes;
    std::copy_if(code_table.begin(), code_table.end(), std::back_inserter(codes), code_table_rules::is_code);
    std::sort(codes.begin(), codes.end(), [](const code_entry& a, const code_entry& b) {
        return listing_rank(a.text) != listing_rank(b.text) ? listing_rank(a.text) < listing_rank(b.text)
                                                            : a.text < b.text;
    });
    for (const code_entry& entry : codes) {
        std::printf("<tr><td><code>%.*s</code></td><td>%.*s</td></tr>\n", static_cast<int>(entry.pattern.size()),
                    entry.pattern.data(), static_cast<int>(entry.text.size()), entry.text.data());
    }
    return 0;
}

// Prints code_table as the rows of a C array of { pattern, text, advance }, so that the plain C loop
// of table_loop.c searches the very table that demorse was built with.
#include "code_table.hpp"

#include <cstdio>

int main()
{
    for (const code_entry& entry : code_table) {
        std::printf("{\"%.*s\", \"%.*s\", %d},\n", static_cast<int>(entry.pattern.size()), entry.pattern.data(),
                    static_cast<int>(entry.text.size()), entry.text.data(), static_cast<int>(entry.advance));
    }
}

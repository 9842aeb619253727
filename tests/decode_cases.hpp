// The decoding cases of decode_cases.txt, which the page's test reads too.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct decode_case {
    std::string name;
    std::vector<std::string> arguments;
    std::string out;
    std::string problem; // why a line of the file could not be read; empty for a case
};

// The cases of `group`, in the file's order. A line that cannot be read, or that names no group of
// decodes, is a case of the first group, "messages", named for the line, whose problem fails it.
std::vector<decode_case> decode_cases(std::string_view group);
// Names a case, where GoogleTest shows a test's parameter.
void PrintTo(const decode_case& c, std::ostream* out);

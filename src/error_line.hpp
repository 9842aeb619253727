// The words that begin the line demorse writes on standard error when a write fails, before the
// reason: the program writes them, and its tests and documents are held to them.
#pragma once

#include <string_view>

// A view of a literal: the compiler keeps it with the program's other literals, as if written in
// place, and its data ends in the NUL that report_write_error copies up to.
constexpr std::string_view write_error_words = "demorse: write error: ";

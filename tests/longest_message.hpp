// The longest message that the tests, their scripts and the benchmark pass to demorse: the one
// definition of its bytes, and of its length where the system is POSIX.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A well-formed message of exactly `length` bytes, at least 16, of codes of one to five symbols
// and both gaps, and what demorse decodes it to.
std::pair<std::string, std::string> longest_message(std::size_t length);

// The length of the longest argument that the system passes after `command` with `environment`:
// they share sysconf(_SC_ARG_MAX) bytes, and on Linux one argument holds at most 32 pages, its NUL
// included. 0 where they leave none.
std::size_t longest_argument_length(const std::vector<std::string>& command,
                                    const std::vector<std::string>& environment);

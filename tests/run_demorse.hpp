// Runs the built demorse as a process, on this platform, and collects what it wrote and its status.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class output_to {
    file,
    full_device,         // a device on which every write fails for lack of space
    closed,              // no standard output at all
    pipe_without_reader, // a pipe whose reading end is already closed
    pipe_without_reader_sigpipe_ignored, // the same, with SIGPIPE ignored where there is one
};

struct run_result {
    std::string out;
    std::string err;
    int status; // the exit status, or 128 plus the signal that ended it
};

// Runs demorse with `arguments` after its name; `environment`, when given, is all its environment,
// and otherwise it inherits this process's.
run_result run_demorse(const std::vector<std::string>& arguments, output_to output = output_to::file,
                       const std::optional<std::vector<std::string>>& environment = std::nullopt);

// This process's environment, one "NAME=value" a string.
std::vector<std::string> inherited_environment();

// The length of the longest message that the platform passes as demorse's one argument, with this
// process's environment; 0 when it cannot be told.
std::size_t longest_message_length();

// True when the platform lays out the child's first environment string right after the NUL of its
// last argument, as Linux does, so that a scan that went past the message would read it.
bool environment_follows_arguments();

// True when there is a /dev/full, on which every write fails for lack of space.
bool has_full_device();

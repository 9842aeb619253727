// How long demorse may take, through an emulator on a busy machine too, before it is stopped and the
// test fails: it takes milliseconds. Shared by each platform's way of starting it.
#pragma once

#include "test_programs.hpp"

#include <chrono>
#include <string>

inline constexpr std::chrono::seconds run_time_limit{60};

inline std::string stopped_message()
{
    return std::string{demorse_executable} + " did not end within " + std::to_string(run_time_limit.count()) +
           " s, and was stopped";
}

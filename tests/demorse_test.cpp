// The built demorse, run as a process: its exact standard output, standard error and exit status.
#include "decode_cases.hpp"
#include "error_line.hpp"
#include "longest_message.hpp"
#include "run_demorse.hpp"
#include "test_programs.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

class decodes : public testing::TestWithParam<decode_case> {};

TEST_P(decodes, writes_exactly_the_text_and_a_newline)
{
    ASSERT_EQ(GetParam().problem, "");
    const run_result result = run_demorse(GetParam().arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
}

// Names each row of a table by its name field.
constexpr auto case_name = [](const auto& info) { return std::string{info.param.name}; };

// The cases of decode_cases.txt, which the page's test runs too, by their group there.
INSTANTIATE_TEST_SUITE_P(messages, decodes, testing::ValuesIn(decode_cases("messages")), case_name);
INSTANTIATE_TEST_SUITE_P(runs_of_spaces, decodes, testing::ValuesIn(decode_cases("runs_of_spaces")), case_name);
INSTANTIATE_TEST_SUITE_P(after_a_code, decodes, testing::ValuesIn(decode_cases("after_a_code")), case_name);
INSTANTIATE_TEST_SUITE_P(argument_counts, decodes, testing::ValuesIn(decode_cases("argument_counts")), case_name);

// 10,000 arguments are no more than any other count, a WASI module's memory included.
TEST(many_arguments, ten_thousand_give_the_newline)
{
    const run_result result = run_demorse(std::vector<std::string>(10000, "."));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "\n");
    EXPECT_EQ(result.err, "");
}

// As long a message as the platform passes beside this environment: on Linux at most 32 pages less
// one byte (131071 bytes with 4 KiB pages), and less under a small stack limit; on Windows a whole
// command line is 32767 characters.
TEST(longest_argument, decodes_whole)
{
    const std::size_t length = longest_message_length();
    if (length < 1024) {
        GTEST_SKIP() << "the platform's limits leave " << length << " bytes for a message beside this environment";
    }
    const auto [message, text] = longest_message(length);
    ASSERT_EQ(message.size(), length);
    const run_result result = run_demorse({message});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, text);
}

// A WASI module takes from the runtime the memory its arguments need, 300 KiB here, past what it
// starts with. Node.js hands it each byte that is not UTF-8 as the three of U+FFFD, no symbols either.
TEST(longest_argument, a_wasi_module_takes_the_memory_it_needs)
{
    if (!demorse_is_wasi_module) {
        GTEST_SKIP() << "only a WASI module holds its arguments in memory of its own";
    }
    const std::string message(std::size_t{100} * 1024, '.');
    const std::string not_utf8(std::size_t{100} * 1000, '\xff');
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{message, message, message}, "\n"}, {{not_utf8}, "\n"}, {{not_utf8 + ". _"}, "a\n"}};
    for (const auto& [arguments, out] : cases) {
        const run_result result = run_demorse(arguments);
        EXPECT_EQ(result.status, 0) << "for " << arguments.size() << " arguments";
        EXPECT_EQ(result.out, out) << "for " << arguments.size() << " arguments";
        EXPECT_EQ(result.err, "") << "for " << arguments.size() << " arguments";
    }
}

// Where the environment lies right after the last argument, as on Linux, a scan that went on past
// the message's NUL would decode these dashes.
TEST(message_end, nothing_past_it_is_read)
{
    if (!environment_follows_arguments()) {
        GTEST_SKIP() << "this platform does not lay the environment out right after the arguments";
    }
    const std::pair<std::string, std::string_view> cases[] = {
        {".", "e\n"}, {"_ _", "m\n"}, {"_ _ _ _ _ ", "0\n"}, {". _ . _", "r\n"}, {"x", "\n"}};
    for (const auto& [message, out] : cases) {
        const run_result result =
            run_demorse({message}, output_to::file, std::vector<std::string>{"DASHES=_ _ _ _ _ _ _ _ _ _ _ _ _ _ _"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, out) << "for " << message;
    }
}

// Fails unless `err` is one line of demorse's that ends in `reason`, or in any reason for none.
void expect_one_line_with_reason(const std::string& err, std::string_view reason = {})
{
    EXPECT_TRUE(err.starts_with("demorse: ")) << err;
    EXPECT_TRUE(err.ends_with(": " + std::string{reason} + "\n") || reason.empty()) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// What standard error must hold after a failed write, beside a line naming the reason for an errno.
constexpr int no_line = 0;
constexpr int any_reason = -1; // one line, whatever reason the C runtime gives

struct write_failure_case {
    const char* name;
    output_to output;
    std::vector<std::string> arguments;
    int status;
    int error;                 // an errno, no_line or any_reason
    bool whole_line;           // the line is the program's write_error_words and the reason
    const char* (*not_here)(); // why this platform cannot run the case, or null
};

void PrintTo(const write_failure_case& c, std::ostream* out)
{
    *out << c.name;
}

class failed_write : public testing::TestWithParam<write_failure_case> {};

// Standard output is a device or a pipe that nothing of it can be read back from: the status and
// standard error say what happened.
TEST_P(failed_write, ends_the_program)
{
    const write_failure_case& row = GetParam();
    if (const char* why = row.not_here != nullptr ? row.not_here() : nullptr) {
        GTEST_SKIP() << why;
    }
    // A library that this process's environment preloads, as faketime does, may open a file as it
    // loads, which takes the free descriptor 1: demorse runs without it.
    std::optional<std::vector<std::string>> environment;
#ifndef _WIN32
    environment = inherited_environment();
    std::erase_if(*environment, [](const std::string& variable) { return variable.starts_with("LD_PRELOAD="); });
#endif
    const run_result result = run_demorse(row.arguments, row.output, environment);
    EXPECT_EQ(result.status, row.status);
    if (row.error == no_line) {
        EXPECT_EQ(result.err, "");
    } else if (row.error == any_reason) {
        expect_one_line_with_reason(result.err);
    } else {
        expect_one_line_with_reason(result.err, std::strerror(row.error));
    }
    if (row.whole_line) {
        EXPECT_EQ(result.err, std::string{write_error_words} + std::strerror(row.error) + "\n");
    }
}

const char* without_full_device()
{
    return has_full_device() ? nullptr : "there is no /dev/full here, on which every write fails for lack of space";
}

const char* wasi_opens_dev_null()
{
    return demorse_is_wasi_module
        ? "the WASI runtime opens /dev/null on a closed standard output before the module starts"
        : nullptr;
}

const char* wasi_hands_no_signal()
{
    return demorse_is_wasi_module
        ? "the WASI runtime ignores SIGPIPE and hands the module no signal: "
          "pipe_without_reader_with_sigpipe_ignored shows the failed write it meets"
        : nullptr;
}

[[maybe_unused]] const char* without_sigpipe()
{
    return "there is no SIGPIPE here to ignore: pipe_without_reader shows the failed write";
}

const write_failure_case write_failure_cases[] = {
    write_failure_case{"full_device", output_to::full_device, {". . ."}, 1, ENOSPC, true, without_full_device},
    write_failure_case{"full_device_newline_only", output_to::full_device, {}, 1, ENOSPC, false, without_full_device},
    write_failure_case{"closed_output", output_to::closed, {". . ."}, 1, EBADF, false, wasi_opens_dev_null},
    // A pipe that nobody reads ends the program with SIGPIPE, as any filter. Where there is no
    // SIGPIPE, the failed write is reported, in the C runtime's words: "Broken pipe" on Windows,
    // "Invalid argument" under wine.
#ifdef SIGPIPE
    write_failure_case{"pipe_without_reader", output_to::pipe_without_reader, {". . ."}, 128 + SIGPIPE, no_line,
                       false, wasi_hands_no_signal},
    // Started with SIGPIPE ignored, as a service manager or another program's child may be, it
    // meets the same pipe as a failed write.
    write_failure_case{"pipe_without_reader_with_sigpipe_ignored", output_to::pipe_without_reader_sigpipe_ignored,
                       {". . ."}, 1, EPIPE, false, nullptr},
#else
    write_failure_case{"pipe_without_reader", output_to::pipe_without_reader, {". . ."}, 1, any_reason,
                       false, wasi_hands_no_signal},
    write_failure_case{"pipe_without_reader_with_sigpipe_ignored", output_to::pipe_without_reader_sigpipe_ignored,
                       {". . ."}, 1, any_reason, false, without_sigpipe},
#endif
};
INSTANTIATE_TEST_SUITE_P(write_failure, failed_write, testing::ValuesIn(write_failure_cases), case_name);

// Puts `value` first in the variable `name` of `environment`, before what it held, if anything.
void prepend_to_variable(std::vector<std::string>& environment, std::string_view name, const std::string& value,
                         char separator)
{
    const std::string prefix = std::string{name} + '=';
    std::string variable = prefix + value;
    for (auto held = environment.begin(); held != environment.end(); ++held) {
        if (held->starts_with(prefix)) {
            variable += separator + held->substr(prefix.size());
            environment.erase(held);
            break;
        }
    }
    environment.insert(environment.begin(), variable);
}

// demorse run with the stand-in write of flaky_write.cpp in `mode`, and the stand-in's log of the
// writes on standard output; none when the stand-in was not loaded.
std::optional<std::pair<run_result, std::vector<std::string>>> run_with_flaky_write(
    std::string_view mode, const std::string& message, const std::vector<std::string>& variables = {})
{
    // A log in a folder of this run's own, as ctest runs tests at once, and two ctest runs may share
    // a build folder: the first name that create_directory makes is ours alone.
    const std::string test_name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path name_start =
        std::filesystem::path{flaky_write_log_folder} / ("flaky_write_" + test_name + "_" + std::string{mode} + ".");
    std::filesystem::path log_folder;
    for (unsigned number = 0; !std::filesystem::create_directory(log_folder = name_start.string() + std::to_string(number));
         ++number) {
    }
    const std::filesystem::path log_path = log_folder / "write.log";
    // The loader splits LD_PRELOAD at spaces, and the build's folder may hold some: the stand-in is
    // named alone and found in LD_LIBRARY_PATH, which is split at colons.
    const std::filesystem::path library{flaky_write_library};
    std::vector<std::string> environment = inherited_environment();
    prepend_to_variable(environment, "LD_PRELOAD", library.filename().string(), ' ');
    prepend_to_variable(environment, "LD_LIBRARY_PATH", library.parent_path().string(), ':');
    environment.insert(environment.begin(), {"FLAKY_WRITE=" + std::string{mode}, "FLAKY_WRITE_LOG=" + log_path.string(),
                                             "ASAN_OPTIONS=verify_asan_link_order=0"});
    environment.insert(environment.begin(), variables.begin(), variables.end());
    const run_result result = run_demorse({message}, output_to::file, environment);
    std::vector<std::string> log;
    std::ifstream log_file{log_path};
    for (std::string line; std::getline(log_file, line);) {
        log.push_back(line);
    }
    log_file.close();
    std::filesystem::remove_all(log_folder);
    if (log.empty() || log.front() != "loaded") {
        return std::nullopt;
    }
    log.erase(log.begin());
    return std::pair{result, log};
}

// How demorse is linked, as cmake/elf.cmake read it once it was built: dynamic, static or not_elf.
std::string demorse_linkage()
{
    std::ifstream facts{std::string{demorse_elf_facts}};
    const std::string_view key = "linkage ";
    for (std::string line; std::getline(facts, line);) {
        if (line.starts_with(key)) {
            return line.substr(key.size());
        }
    }
    return "";
}

// Where the stand-in write was not loaded: skips the test where demorse can load no library, and
// fails it where its program interpreter should have.
void stand_in_not_loaded()
{
    const std::string linkage = demorse_linkage();
    if (linkage == "dynamic") {
        ADD_FAILURE() << "the stand-in write " << flaky_write_library << " was not loaded into " << demorse_executable
                      << ", whose program interpreter loads what LD_PRELOAD names";
    } else if (linkage == "static") {
        GTEST_SKIP() << "this demorse is linked statically and loads no library, so no stand-in write can come "
                        "before the C library's";
    } else if (linkage == "not_elf") {
        GTEST_SKIP() << "this demorse is no ELF program, whose loader would take a stand-in write from LD_PRELOAD";
    } else {
        ADD_FAILURE() << demorse_elf_facts << " does not say how " << demorse_executable << " is linked";
    }
}

class flaky_write : public testing::Test {
protected:
    void SetUp() override
    {
        if (demorse_is_wasi_module) {
            GTEST_SKIP() << "a WASI runtime loads no library into the module, so no stand-in write can come "
                            "before its write";
        }
        if (flaky_write_library.empty()) {
            GTEST_SKIP() << "this platform has no dlsym(RTLD_NEXT, ...) and LD_PRELOAD to put a stand-in "
                            "write in front of the C library's";
        }
    }

    // run_with_flaky_write, which skips or fails the test where the stand-in was not loaded.
    static std::optional<std::pair<run_result, std::vector<std::string>>> run(
        std::string_view mode, const std::string& message, const std::vector<std::string>& variables = {})
    {
        auto run = run_with_flaky_write(mode, message, variables);
        if (!run) {
            stand_in_not_loaded();
        }
        return run;
    }
};

// Each decoded text is written the moment its code is read, in one write, and so is the newline;
// an interrupted or a short write loses no byte.
TEST_F(flaky_write, every_byte_is_written_once)
{
    std::vector<std::string> trickled; // each of "chs 0\n" in a write of its own, after an interrupted one
    for (std::size_t byte = 0; byte < 6; ++byte) {
        trickled.insert(trickled.end(), {"interrupted", "1"});
    }
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"pass", {"2", "1", "1", "1", "1"}},
        {"trickle", trickled},
    };
    for (const auto& [mode, logged] : cases) {
        SCOPED_TRACE(mode);
        const auto run = flaky_write::run(mode, "_ _ _ _   . . .       _ _ _ _ _");
        if (!run) {
            return;
        }
        const auto& [result, log] = *run;
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "chs 0\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(log, logged);
    }
}

// The first write fails, or writes nothing, which can only be a full device: the program stops there,
// writes nothing more and reports it.
TEST_F(flaky_write, nothing_is_written_after_a_failed_write)
{
    const struct {
        std::string_view mode;
        std::string_view logged;
        int error;
    } cases[] = {
        {"fail_first", "failed", EIO},
        {"zero_first", "zero", ENOSPC},
    };
    for (const auto& [mode, logged, error] : cases) {
        SCOPED_TRACE(mode);
        const auto run = flaky_write::run(mode, ". . .   _ _ _   . . .");
        if (!run) {
            return;
        }
        const auto& [result, log] = *run;
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        expect_one_line_with_reason(result.err, std::strerror(error));
        EXPECT_EQ(log, std::vector<std::string>{std::string{logged}});
    }
}

// The error line holds 128 bytes, its newline included: a longer reason is cut there, and the line
// still ends in its newline. The words before the reason are those of a one-byte reason's line.
TEST_F(flaky_write, long_reason_is_cut_to_the_line)
{
    const auto short_run = run("fail_first", ". . .", {"FLAKY_WRITE_REASON=x"});
    if (!short_run) {
        return;
    }
    const std::string& short_line = short_run->first.err;
    ASSERT_TRUE(short_line.ends_with(": x\n")) << short_line;
    const std::string words = short_line.substr(0, short_line.size() - 2);
    constexpr std::size_t line_size = 128;
    for (const std::size_t reason_size : {line_size - words.size() - 2, line_size - words.size() - 1,
                                          line_size - words.size(), std::size_t{1000}}) {
        SCOPED_TRACE(reason_size);
        // Bytes that differ from place to place, so that a line cut at another place or shifted shows.
        std::string reason;
        for (std::size_t place = 0; place < reason_size; ++place) {
            reason += static_cast<char>('a' + place % 26);
        }
        const auto run = flaky_write::run("fail_first", ". . .", {"FLAKY_WRITE_REASON=" + reason});
        if (!run) {
            return;
        }
        const auto& [result, log] = *run;
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, (words + reason).substr(0, line_size - 1) + "\n");
        EXPECT_EQ(log, std::vector<std::string>{"failed"});
    }
}

} // namespace

// The built demorse, run as a process: its exact standard output, standard error and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

enum class output_to { file, full_device, closed };

struct run_result {
    std::string out;
    std::string err;
    int status; // the exit status, or 128 plus the signal that ended it
};

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using temporary_file = std::unique_ptr<std::FILE, file_closer>;

std::string contents(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    return text;
}

std::vector<std::string> inherited_environment()
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    return environment;
}

// The argv or envp form of `strings`: a pointer to each, then a null pointer.
std::vector<char*> null_terminated(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& string : strings) {
        pointers.push_back(string.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

run_result run_demorse(const std::vector<std::string>& arguments, output_to output = output_to::file,
                       std::vector<std::string> environment = inherited_environment())
{
    temporary_file out{std::tmpfile()};
    temporary_file err{std::tmpfile()};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (output) {
    case output_to::file:
        posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), STDOUT_FILENO);
        break;
    case output_to::full_device:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case output_to::closed:
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);

    std::vector<std::string> command{DEMORSE_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::vector<char*> argv = null_terminated(command);
    const std::vector<char*> envp = null_terminated(environment);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot run " << DEMORSE_EXECUTABLE;
        return {"", "", -1};
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    const int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return {contents(out.get()), contents(err.get()), status};
}

struct decode_case {
    const char* name;
    std::vector<std::string> arguments;
    std::string_view out;
};

void PrintTo(const decode_case& c, std::ostream* out)
{
    *out << c.name;
}

class decodes : public testing::TestWithParam<decode_case> {};

TEST_P(decodes, writes_exactly_the_text_and_a_newline)
{
    const run_result result = run_demorse(GetParam().arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, "");
}

std::string case_name(const testing::TestParamInfo<decode_case>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(messages, decodes, testing::Values(
    decode_case{"hello_world",
                {". . . .   .   . _ . .   . _ . .   _ _ _       . _ _   _ _ _   . _ .   . _ . .   _ . ."},
                "hello world\n"},
    decode_case{"sos", {". . .   _ _ _   . . ."}, "sos\n"},
    decode_case{"alphabet_and_digits",
                {". _   _ . . .   _ . _ .   _ . .   .   . . _ .   _ _ .   . . . .   . .   . _ _ _   "
                 "_ . _   . _ . .   _ _   _ .   _ _ _   . _ _ .   _ _ . _   . _ .   . . .   _   "
                 ". . _   . . . _   . _ _   _ . . _   _ . _ _   _ _ . .       "
                 "_ _ _ _ _   . _ _ _ _   . . _ _ _   . . . _ _   . . . . _   "
                 ". . . . .   _ . . . .   _ _ . . .   _ _ _ . .   _ _ _ _ ."},
                "abcdefghijklmnopqrstuvwxyz 0123456789\n"},
    decode_case{"ch_is_two_letters", {"_ _ _ _   _ _ _ _ _"}, "ch0\n"},
    decode_case{"lone_dot", {"."}, "e\n"},
    decode_case{"lone_dash", {"_"}, "t\n"},
    decode_case{"code_without_an_entry", {". _ . _"}, "r\n"},
    decode_case{"six_symbols_after_a_digit", {"_ _ _ _ _ _   . _ _ _ _ _"}, "01\n"},
    decode_case{"code_read_as_two", {"_ _ _ . _ _"}, "om\n"},
    decode_case{"hyphens", {"- - -"}, "\n"},
    decode_case{"no_spaces", {"_._"}, "t\n"},
    decode_case{"letter_then_dash", {"x_"}, "t\n"},
    decode_case{"two_space_gap", {". _  . _"}, "at\n"},
    decode_case{"gap_bytes_are_not_checked", {".\t\tx."}, "ee\n"},
    decode_case{"high_bytes", {"\xff\x80."}, "e\n"},
    decode_case{"cut_off_by_the_end", {"_ _ "}, "m\n"},
    decode_case{"ends_inside_a_gap", {"_ _ _ _ _ "}, "0\n"},
    decode_case{"trailing_word_gap", {".       "}, "e \n"}), case_name);

// After a code, a run of s spaces gives (s - 3) / 4 spaces; where no code came before, s / 4.
INSTANTIATE_TEST_SUITE_P(runs_of_spaces, decodes, testing::Values(
    decode_case{"three_after_a_code", {".   ."}, "ee\n"},
    decode_case{"six_after_a_code", {".      ."}, "ee\n"},
    decode_case{"seven_after_a_code", {".       ."}, "e e\n"},
    decode_case{"ten_after_a_code", {".          ."}, "e e\n"},
    decode_case{"eleven_after_a_code", {".           ."}, "e  e\n"},
    decode_case{"fourteen_after_a_code", {".              ."}, "e  e\n"},
    decode_case{"three_leading", {"   ."}, "e\n"},
    decode_case{"four_leading", {"    ."}, " e\n"},
    decode_case{"eight_leading", {"        ."}, "  e\n"},
    decode_case{"after_a_byte_that_is_no_code", {"x    ."}, " e\n"},
    decode_case{"only_spaces", {"        "}, "  \n"}), case_name);

// Anything but exactly one argument decodes nothing.
INSTANTIATE_TEST_SUITE_P(argument_counts, decodes, testing::Values(
    decode_case{"none", {}, "\n"},
    decode_case{"empty", {""}, "\n"},
    decode_case{"two", {".", "."}, "\n"},
    decode_case{"unquoted_message", {"_", "_", "_"}, "\n"}), case_name);

// The longest argument Linux passes, 131071 bytes of well-formed message, and what it decodes to.
std::pair<std::string, std::string> longest_message()
{
    constexpr std::size_t length = 131071;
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
    // Every such message has an odd length, so what is left is even: fill it with "   ." (4 bytes)
    // and at most one "   . _" (6 bytes).
    if ((length - message.size()) % 4 == 2) {
        message += "   . _";
        text += "a";
    }
    while (message.size() < length) {
        message += "   .";
        text += "e";
    }
    return {message, text + "\n"};
}

TEST(longest_argument, decodes_whole)
{
    const auto [message, text] = longest_message();
    ASSERT_EQ(message.size(), 131071U);
    const run_result result = run_demorse({message});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, text);
}

// Linux lays the environment out right after the last argument, so a scan that went on past the
// message's NUL would decode these dashes.
TEST(message_end, nothing_past_it_is_read)
{
    const std::pair<std::string, std::string_view> cases[] = {
        {".", "e\n"}, {"_ _", "m\n"}, {"_ _ _ _ _ ", "0\n"}, {". _ . _", "r\n"}, {"x", "\n"}};
    for (const auto& [message, out] : cases) {
        const run_result result = run_demorse({message}, output_to::file, {"_ _ _ _ _ _ _ _ _ _ _ _ _ _ _"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, out) << "for " << message;
    }
}

TEST(write_failure, full_device_is_reported_with_status_1)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{". . ."}, std::vector<std::string>{}}) {
        const run_result result = run_demorse(arguments, output_to::full_device);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "demorse: write error: No space left on device\n");
    }
}

TEST(write_failure, closed_output_is_reported_with_status_1)
{
    const run_result result = run_demorse({". . ."}, output_to::closed);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "demorse: write error: Bad file descriptor\n");
}

TEST(write_retries, interrupted_and_short_writes_lose_no_byte)
{
    std::vector<std::string> environment = inherited_environment();
    environment.insert(environment.begin(), {"LD_PRELOAD=" FLAKY_WRITE_LIBRARY, "ASAN_OPTIONS=verify_asan_link_order=0"});
    const run_result result = run_demorse({"_ _ _ _   . . .       _ _ _ _ _"}, output_to::file, environment);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "chs 0\n");
    EXPECT_EQ(result.err, "");
}

} // namespace

// How a test starts demorse: posix_spawn where there is one, CreateProcess on Windows. Built for
// another machine and run there through an emulator, the test starts demorse through it as well.
#include "run_demorse.hpp"
#include "test_programs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

// How long demorse may take, through an emulator on a busy machine too, before it is stopped and
// the test fails: it takes milliseconds.
constexpr std::chrono::seconds run_time_limit{60};

std::string stopped_message()
{
    return std::string{demorse_executable} + " did not end within " + std::to_string(run_time_limit.count()) +
           " s, and was stopped";
}

#ifdef _WIN32

struct handle_closer {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using owned_handle = std::unique_ptr<void, handle_closer>;

// Windows passes one command line, which the C runtime splits again by these rules.
std::string quoted_argument(std::string_view argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string{argument};
    }
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char byte : argument) {
        if (byte == '\\') {
            ++backslashes;
            continue;
        }
        text.append(byte == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        text += byte;
        backslashes = 0;
    }
    text.append(2 * backslashes, '\\');
    return text + '"';
}

std::string command_line(const std::vector<std::string>& arguments)
{
    std::string line = quoted_argument(demorse_executable);
    for (const std::string& argument : arguments) {
        line += ' ' + quoted_argument(argument);
    }
    return line;
}

owned_handle temporary_file()
{
    char folder[MAX_PATH];
    char path[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "dmt", 0, path);
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    return owned_handle{CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                    nullptr)};
}

std::string contents(HANDLE file)
{
    std::string text;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        text.append(buffer, count);
    }
    return text;
}

// The handle that the child gets as its standard output; `keep` holds whatever must stay open.
HANDLE output_handle(output_to output, HANDLE file, owned_handle& keep)
{
    switch (output) {
    case output_to::file:
        return file;
    case output_to::pipe_without_reader:
    case output_to::pipe_without_reader_sigpipe_ignored: {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        HANDLE reader = nullptr;
        HANDLE writer = nullptr;
        CreatePipe(&reader, &writer, &inheritable, 0);
        CloseHandle(reader);
        keep.reset(writer);
        return writer;
    }
    case output_to::closed:
    case output_to::full_device:
        break;
    }
    return INVALID_HANDLE_VALUE;
}

#else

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

bool is_preload(std::string_view variable)
{
    return variable.starts_with("LD_PRELOAD=");
}

// The command that starts `program`. Through an emulator, LD_PRELOAD names a library for the
// emulated program and must not reach the emulator's own loader: qemu-user's -E sets it for the
// emulated program alone.
std::vector<std::string> command_for(std::string_view program, const std::vector<std::string>& arguments,
                                     std::vector<std::string>& environment)
{
    std::vector<std::string> command{demorse_emulator.begin(), demorse_emulator.end()};
    if (!command.empty()) {
        for (const std::string& variable : environment) {
            if (is_preload(variable)) {
                command.insert(command.end(), {"-E", variable});
            }
        }
        std::erase_if(environment, is_preload);
    }
    command.emplace_back(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

int exit_status(int wait_status)
{
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// Starts `argv` as posix_spawn does. A child inherits the signals that this process ignores, so
// SIGPIPE is set to its default for it, unless `ignore_sigpipe` asks for the child to start with it
// ignored, as a service manager may start a program.
int spawn(pid_t& pid, const posix_spawn_file_actions_t& actions, const std::vector<char*>& argv,
          const std::vector<char*>& envp, bool ignore_sigpipe)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    struct sigaction previous_sigpipe {};
    if (ignore_sigpipe) {
        struct sigaction ignored {};
        ignored.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignored, &previous_sigpipe);
    } else {
        sigset_t default_signals;
        sigemptyset(&default_signals);
        sigaddset(&default_signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &default_signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    if (ignore_sigpipe) {
        sigaction(SIGPIPE, &previous_sigpipe, nullptr);
    }
    posix_spawnattr_destroy(&attributes);
    return spawned;
}

// The wait status of the child `pid` once it ends, or none when it does not end within
// run_time_limit, and is then killed, or cannot be waited for; the test fails saying which.
std::optional<int> wait_in_time(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + run_time_limit;
    // Most runs end within a millisecond: the pause between looks starts short and grows.
    long pause_nanoseconds = 50'000;
    int wait_status = 0;
    for (pid_t ended = 0; (ended = waitpid(pid, &wait_status, WNOHANG)) != pid;) {
        if (ended < 0 && errno != EINTR) {
            ADD_FAILURE() << "cannot wait for " << demorse_executable << ": " << std::strerror(errno);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wait_status, 0);
            ADD_FAILURE() << stopped_message();
            return std::nullopt;
        }
        const timespec pause{0, pause_nanoseconds};
        nanosleep(&pause, nullptr);
        pause_nanoseconds = std::min(2 * pause_nanoseconds, 20'000'000L);
    }
    return wait_status;
}

run_result run(std::string_view program, const std::vector<std::string>& arguments, output_to output,
               std::vector<std::string> environment)
{
    temporary_file out{std::tmpfile()};
    temporary_file err{std::tmpfile()};
    int pipe_ends[2] = {-1, -1};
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
    case output_to::pipe_without_reader:
    case output_to::pipe_without_reader_sigpipe_ignored:
        if (pipe(pipe_ends) != 0) {
            ADD_FAILURE() << "cannot make a pipe";
            return {"", "", -1};
        }
        close(pipe_ends[0]);
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), STDERR_FILENO);

    std::vector<std::string> command = command_for(program, arguments, environment);
    const std::vector<char*> argv = null_terminated(command);
    const std::vector<char*> envp = null_terminated(environment);
    pid_t pid = 0;
    const int spawned =
        spawn(pid, actions, argv, envp, output == output_to::pipe_without_reader_sigpipe_ignored);
    posix_spawn_file_actions_destroy(&actions);
    if (pipe_ends[1] >= 0) {
        close(pipe_ends[1]);
    }
    if (spawned != 0) {
        ADD_FAILURE() << "cannot run " << argv[0] << ": " << std::strerror(spawned);
        return {"", "", -1};
    }
    const std::optional<int> wait_status = wait_in_time(pid);
    return {contents(out.get()), contents(err.get()), wait_status ? exit_status(*wait_status) : -1};
}

#endif

} // namespace

#ifdef _WIN32

run_result run_demorse(const std::vector<std::string>& arguments, output_to output,
                       const std::optional<std::vector<std::string>>& environment)
{
    if (environment || output == output_to::full_device) {
        ADD_FAILURE() << "no chosen environment and no full device on Windows";
        return {"", "", -1};
    }
    const owned_handle out = temporary_file();
    const owned_handle err = temporary_file();
    owned_handle kept;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output_handle(output, out.get(), kept);
    startup.hStdError = err.get();
    std::string line = command_line(arguments);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot run " << demorse_executable << ": error " << GetLastError();
        return {"", "", -1};
    }
    kept.reset();
    CloseHandle(process.hThread);
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(run_time_limit);
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        ADD_FAILURE() << stopped_message();
        return {contents(out.get()), contents(err.get()), -1};
    }
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return {contents(out.get()), contents(err.get()), static_cast<int>(status)};
}

// The tests that choose a child's environment are skipped on Windows, and the child inherits this
// process's there.
std::vector<std::string> inherited_environment()
{
    return {};
}

std::size_t longest_message_length()
{
    // The whole command line, its NUL included, holds at most 32767 characters: the program's name,
    // a space and the message, quoted.
    constexpr std::size_t command_line_limit = 32767;
    return command_line_limit - 1 - quoted_argument(demorse_executable).size() - 1 - 2;
}

bool environment_follows_arguments()
{
    return false;
}

bool has_full_device()
{
    return false;
}

#else

run_result run_demorse(const std::vector<std::string>& arguments, output_to output,
                       const std::optional<std::vector<std::string>>& environment)
{
    return run(demorse_executable, arguments, output, environment.value_or(inherited_environment()));
}

std::vector<std::string> inherited_environment()
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    return environment;
}

// The bytes that `strings` take among a new program's arguments and environment: each string with
// its NUL, and a pointer to it.
std::size_t space_taken(const std::vector<std::string>& strings)
{
    std::size_t taken = 0;
    for (const std::string& string : strings) {
        taken += string.size() + 1 + sizeof(char*);
    }
    return taken;
}

std::size_t longest_message_length()
{
    // The arguments and the environment share sysconf(_SC_ARG_MAX) bytes, with the program's path
    // once more and the null pointers that end the two lists. The message has what the command and
    // this environment leave, less a page to spare.
    std::vector<std::string> environment = inherited_environment();
    const std::vector<std::string> command = command_for(demorse_executable, {}, environment);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t taken = space_taken(command) + space_taken(environment) + command.front().size() + 1 +
                              3 * sizeof(char*) + page;
    const long shared = sysconf(_SC_ARG_MAX);
    std::size_t length = shared > 0 && static_cast<std::size_t>(shared) > taken ? static_cast<std::size_t>(shared) - taken : 0;
#ifdef __linux__
    // Linux also holds one argument to 32 pages, MAX_ARG_STRLEN, its NUL included.
    length = std::min(length, 32 * page - 1);
#endif
    return length;
}

bool has_full_device()
{
    const int device = open("/dev/full", O_WRONLY);
    if (device < 0) {
        return false;
    }
    const bool full = write(device, "x", 1) < 0 && errno == ENOSPC;
    close(device);
    return full;
}

bool environment_follows_arguments()
{
    if (argument_layout_probe.empty()) {
        return false;
    }
    return run(argument_layout_probe, {"_ _ _"}, output_to::file, {"DASHES=_ _ _ _ _"}).status == 0;
}

#endif

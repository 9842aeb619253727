// demorse: decodes the Morse message given as the only argument, written with "." for a dot, "_" for
// a dash and spaces for the gaps, and writes the text in lower case and a newline to standard output.
#include "code_table.hpp"
#include "error_line.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#elif defined(__wasi__)
#include <wasi/api.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int standard_output = 1;
constexpr int standard_error = 2;

// All that the program asks of the platform: an unbuffered write to a descriptor, and descriptors
// that pass the bytes on as they are, which on Windows takes binary mode instead of the C runtime's
// text mode, where "\n" would become "\r\n".
#ifdef _WIN32
using write_count = int;

write_count write_some(int descriptor, std::string_view bytes)
{
    constexpr std::size_t largest = 1U << 30U;
    return ::_write(descriptor, bytes.data(), static_cast<unsigned>(std::min(bytes.size(), largest)));
}

void set_binary_mode()
{
    ::_setmode(standard_output, _O_BINARY);
    ::_setmode(standard_error, _O_BINARY);
}
#elif defined(__wasi__)
// WASI's fd_write counts in 32 bits, unsigned, and wasi-libc's write gives a count of 2^31 or more as
// a negative one, leaving errno as it was: the module asks fd_write itself and keeps the count whole,
// so that write_rest takes every count past the bytes for what it is.
using write_count = std::int64_t;

write_count write_some(int descriptor, std::string_view bytes)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): WASI's bytes are chars.
    const __wasi_ciovec_t piece{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    __wasi_size_t written = 0;
    const __wasi_errno_t error = __wasi_fd_write(static_cast<__wasi_fd_t>(descriptor), &piece, 1, &written);
    if (error != 0) {
        // wasi-libc's errno values are WASI's own.
        errno = error;
        return -1;
    }
    return written;
}

void set_binary_mode() {}
#else
using write_count = ssize_t;

write_count write_some(int descriptor, std::string_view bytes)
{
    return ::write(descriptor, bytes.data(), bytes.size());
}

void set_binary_mode() {}
#endif

// Writes what is left of `bytes` after a write that wrote `written` of them: a write interrupted by
// a signal is tried again and a short one goes on with the bytes that are left. False, with errno
// set, when a write fails otherwise, or writes nothing at all, which would otherwise be tried forever
// and is taken as a full device, or counts more bytes than it was given, as only a faulty platform
// (a WASI runtime) can, which is taken as an I/O error rather than a place past the bytes' end.
bool write_rest(int descriptor, std::string_view bytes, write_count written)
{
    for (;; written = write_some(descriptor, bytes)) {
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        if (static_cast<std::size_t>(written) > bytes.size()) {
            errno = EIO;
            return false;
        }
        // Not remove_prefix: see HACKING.md, "Hardening".
        bytes = {bytes.data() + written, bytes.size() - static_cast<std::size_t>(written)};
        if (bytes.empty()) {
            return true;
        }
    }
}

// Writes all of `bytes`, as write_rest says. Kept this small, and declared inline, which g++ at -O2
// needs before it inlines the function into main: in the scan, one write almost always takes all.
inline bool write_all(int descriptor, std::string_view bytes)
{
    const write_count written = write_some(descriptor, bytes);
    return written == static_cast<write_count>(bytes.size()) || write_rest(descriptor, bytes, written);
}

// Reports the failed write that errno describes, as one line on standard error. The bytes are
// copied one by one up to the reason's NUL, which spares the program strlen and memcpy: every
// function it imports is one more for the loader to bind at start-up.
int report_write_error()
{
    std::array<char, 128> line{};
    char* end = line.data();
    const char* const last = line.data() + line.size() - 1;
    const auto append = [&](const char* piece) {
        for (; *piece != '\0' && end < last; ++piece) {
            *end++ = *piece;
        }
    };
    append(write_error_words.data());
    append(std::strerror(errno));
    *end++ = '\n';
    write_all(standard_error, {line.data(), static_cast<std::size_t>(end - line.data())});
    return 1;
}

// Where the scan goes on after `entry` matched at `position`: past the pattern and over the gap that
// the advance allows for, but never past the message's NUL.
std::int32_t position_after(const char* message, std::int32_t position, const code_entry& entry)
{
    const std::int32_t gap_end = position + entry.advance;
    std::int32_t next = position + static_cast<std::int32_t>(entry.pattern.size());
    while (next < gap_end && message[next] != '\0') {
        ++next;
    }
    return next;
}

} // namespace

int main(int argc, char** argv)
{
    set_binary_mode();
    std::int32_t i = 0;
    if (argc == 2) {
        const char* message = argv[1];
        while (message[i] != '\0') {
            const code_entry* entry = match_code(message, i);
            if (entry == nullptr) {
                ++i;
                continue;
            }
            if (!write_all(standard_output, entry->text)) {
                return report_write_error();
            }
            i = position_after(message, i, *entry);
        }
    }
    if (!write_all(standard_output, "\n")) {
        return report_write_error();
    }
    return 0;
}

// Under WASI, the runtime copies the argument vector into the module's own memory, where the program
// asks. The C library's start-up takes that memory from malloc; this one, linked in its place, keeps
// the arguments in static memory, so that the module has no heap at all.
#include <array>
#include <cstddef>
#include <cstdint>

#include <sysexits.h>
#include <wasi/api.h>

// main(int, char**), as clang names it for WASI.
extern "C" int __main_argc_argv(int argc, char** argv);

namespace {

// Twice the longest single argument that Linux passes, and room for many short ones.
constexpr std::size_t argument_bytes = 256 * 1024;
constexpr std::size_t argument_count = 8 * 1024;

std::array<std::uint8_t, argument_bytes> bytes;
std::array<std::uint8_t*, argument_count + 1> pointers;

} // namespace

extern "C" int __main_void()
{
    __wasi_size_t count = 0;
    __wasi_size_t size = 0;
    if (__wasi_args_sizes_get(&count, &size) != 0) {
        return EX_OSERR;
    }
    // More than fits is refused as the C library's start-up refuses what malloc cannot give.
    if (count > argument_count || size > bytes.size()) {
        return EX_SOFTWARE;
    }
    if (__wasi_args_get(pointers.data(), bytes.data()) != 0) {
        return EX_OSERR;
    }
    pointers[count] = nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): WASI's bytes are main's chars.
    return __main_argc_argv(static_cast<int>(count), reinterpret_cast<char**>(pointers.data()));
}

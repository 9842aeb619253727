// Under WASI, the runtime copies the argument vector into the module's own memory, where the program
// asks. The C library's start-up takes that memory from malloc; this one, linked in its place, puts
// the arguments past the end of the stack, and takes from the runtime the pages they need beyond
// what the module starts with, as a Linux kernel puts them on a new process's stack: the module has
// no heap, and holds any arguments that the runtime has the memory for, and a message as long as the
// scan position can count.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sysexits.h>
#include <wasi/api.h>

// main(int, char**), as clang names it for WASI.
extern "C" int __main_argc_argv(int argc, char** argv);
// Where the linker ends the module's static data and its stack.
extern "C" unsigned char __heap_base;

namespace {

constexpr std::uint64_t page_size = 65536;
// A 32-bit memory's whole address space.
constexpr std::uint64_t address_space = std::uint64_t{1} << 32U;
constexpr int standard_error = 2;
// The longest message whose scan keeps within the scan position's range, a signed 32-bit count: where
// a code ends the message, main still reckons the three spaces of the gap between codes after it.
constexpr std::size_t longest_message = INT32_MAX - 3;

// Where the arguments' pointers begin: at the first pointer's alignment past the stack.
std::uintptr_t arguments_start()
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the symbol is an address, not an object.
    const auto heap_base = reinterpret_cast<std::uintptr_t>(&__heap_base);
    return (heap_base + alignof(char*) - 1) & ~std::uintptr_t{alignof(char*) - 1};
}

// True when the memory ends at `end` or past it, grown by the pages that it lacks; false when the
// end lies past a 32-bit memory or the runtime gives no more pages. The sizes are reckoned in 64
// bits, so that arguments near 4 GiB are refused rather than wrapped around.
bool memory_reaches(std::uint64_t end)
{
    if (end > address_space) {
        return false;
    }
    const std::uint64_t size = std::uint64_t{__builtin_wasm_memory_size(0)} * page_size;
    if (end <= size) {
        return true;
    }
    const auto pages = static_cast<std::size_t>((end - size + page_size - 1) / page_size);
    return __builtin_wasm_memory_grow(0, pages) != SIZE_MAX;
}

// True when the message is longer than longest_message, which is all that is read of it.
bool too_long(const std::uint8_t* message)
{
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): WASI's bytes are main's chars.
    return ::strnlen(reinterpret_cast<const char*>(message), longest_message + 1) > longest_message;
}

// Writes the line that tells why the arguments cannot be held, as main reports a failed write.
void report_arguments_refused(int error)
{
    const char* const words[] = {"demorse: cannot hold the arguments: ", std::strerror(error), "\n"};
    __wasi_ciovec_t pieces[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): WASI's bytes are chars.
        pieces[i] = {reinterpret_cast<const std::uint8_t*>(words[i]), std::strlen(words[i])};
    }
    // With the arguments refused, nothing is left to do if this fails too.
    __wasi_size_t written = 0;
    static_cast<void>(__wasi_fd_write(standard_error, pieces, 3, &written));
}

} // namespace

extern "C" int __main_void()
{
    __wasi_size_t count = 0;
    __wasi_size_t size = 0;
    if (__wasi_args_sizes_get(&count, &size) != 0) {
        return EX_OSERR;
    }
    // The pointers, then the NUL that ends them, then the bytes that they point to.
    const std::uintptr_t start = arguments_start();
    const std::uint64_t bytes_at = start + (std::uint64_t{count} + 1) * sizeof(char*);
    // As wasi-libc's start-up exits when malloc cannot give the arguments their memory.
    if (!memory_reaches(bytes_at + size)) {
        report_arguments_refused(ENOMEM);
        return EX_SOFTWARE;
    }
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr): the
    // memory past the stack is the module's own, and holds nothing else.
    auto** const pointers = reinterpret_cast<std::uint8_t**>(start);
    auto* const bytes = reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(bytes_at));
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    if (__wasi_args_get(pointers, bytes) != 0) {
        return EX_OSERR;
    }
    pointers[count] = nullptr;
    // As Linux refuses an argument longer than it passes, with E2BIG. The message is shorter than the
    // arguments' bytes by two NULs at least: only where they are more is it measured.
    if (count == 2 && size > longest_message + 2 && too_long(pointers[1])) {
        report_arguments_refused(E2BIG);
        return EX_SOFTWARE;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): WASI's bytes are main's chars.
    return __main_argc_argv(static_cast<int>(count), reinterpret_cast<char**>(pointers));
}

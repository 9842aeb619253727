// A WASI module that only writes the newline, built by the same clang as demorse.wasm: the least
// that a module pays to start, which bench/run and the test of the module's memory set it beside.
// It imports the same four functions of WASI as demorse, and calls them as demorse does for a short
// message: it asks for its arguments, as any program's start-up does, where there is room past its
// stack, and has no use for them.
#include <cstdint>

#include <sysexits.h>
#include <wasi/api.h>

extern "C" unsigned char __heap_base;

extern "C" int __main_void()
{
    __wasi_size_t count = 0;
    __wasi_size_t size = 0;
    if (__wasi_args_sizes_get(&count, &size) != 0) {
        return EX_OSERR;
    }
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr): the
    // memory past the stack is the module's own.
    const auto start = (reinterpret_cast<std::uintptr_t>(&__heap_base) + 3) & ~std::uintptr_t{3};
    const std::uint64_t end = start + (std::uint64_t{count} + 1) * 4 + size;
    if (end <= std::uint64_t{__builtin_wasm_memory_size(0)} * 65536) {
        auto** const pointers = reinterpret_cast<std::uint8_t**>(start);
        if (__wasi_args_get(pointers, reinterpret_cast<std::uint8_t*>(pointers + count + 1)) != 0) {
            return EX_OSERR;
        }
    }
    const __wasi_ciovec_t newline{reinterpret_cast<const std::uint8_t*>("\n"), 1};
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
    __wasi_size_t written = 0;
    if (__wasi_fd_write(1, &newline, 1, &written) != 0) {
        __wasi_proc_exit(1);
    }
    return 0;
}

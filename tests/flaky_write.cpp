// Loaded with LD_PRELOAD in front of the C library; see tests/CMakeLists.txt.
#include <cerrno>
#include <cstddef>

#include <dlfcn.h>
#include <unistd.h>

extern "C" ssize_t write(int descriptor, const void* bytes, std::size_t count)
{
    using write_function = ssize_t (*)(int, const void*, std::size_t);
    static const auto real_write = reinterpret_cast<write_function>(dlsym(RTLD_NEXT, "write"));
    static bool interrupt_next = true;
    if (descriptor != STDOUT_FILENO) {
        return real_write(descriptor, bytes, count);
    }
    if (interrupt_next) {
        interrupt_next = false;
        errno = EINTR;
        return -1;
    }
    interrupt_next = true;
    return real_write(descriptor, bytes, count < 1 ? count : 1);
}

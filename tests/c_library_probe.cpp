// Calls the C library alone, as demorse does: the libraries it needs are those that the toolchain
// in use links for the C library, whichever that is.
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

int main()
{
#ifdef _WIN32
    return ::_write(1, "", 0);
#else
    return static_cast<int>(::write(1, "", 0));
#endif
}

// Built by stack_protector.sh for each platform: guarded keeps a buffer on its stack, which
// -fstack-protector-strong guards, and main calls it.
#include <cstring>

__attribute__((noinline)) int guarded(const char* text) {
    char buffer[64];
    std::strncpy(buffer, text, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    return static_cast<int>(std::strlen(buffer));
}

int main(int argc, char** argv) {
    return argc > 1 ? guarded(argv[1]) : 0;
}

// Exits 0 when its first environment string lies right after the NUL of its last argument.
#include <cstring>

extern char** environ;

int main(int argc, char** argv)
{
    const char* last = argv[argc - 1];
    return environ[0] != nullptr && environ[0] == last + std::strlen(last) + 1 ? 0 : 1;
}

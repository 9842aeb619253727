/* The floor: a C program that only writes the newline. */
#include <unistd.h>

int main(void)
{
    return write(1, "\n", 1) == 1 ? 0 : 1;
}

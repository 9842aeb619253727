/* The floor: a C program that only writes the newline. */
#include <unistd.h>

int main(void)
{
    write(1, "\n", 1);
    return 0;
}

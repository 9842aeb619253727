// Reads an ELF file's header and program headers, of either class and byte order, for a program
// interpreter.
#include "program_file.hpp"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t interpreter_segment = 3; // PT_INTERP

// The unsigned number of `size` bytes at `offset` of `bytes`, in the file's byte order.
std::uint64_t number_at(const std::vector<unsigned char>& bytes, std::size_t offset, std::size_t size,
                        bool big_endian)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t place = big_endian ? offset + i : offset + size - 1 - i;
        value = (value << 8U) | bytes.at(place);
    }
    return value;
}

} // namespace

program_linkage linkage_of(std::string_view path)
{
    std::ifstream file{std::string{path}, std::ios::binary};
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>{file}, std::istreambuf_iterator<char>{}};
    if (bytes.size() < 64 || bytes[0] != 0x7f || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F') {
        return program_linkage::not_elf;
    }
    const bool wide = bytes[4] == 2;
    const bool big_endian = bytes[5] == 2;
    const std::uint64_t first = number_at(bytes, wide ? 32 : 28, wide ? 8 : 4, big_endian);
    const std::uint64_t size = number_at(bytes, wide ? 54 : 42, 2, big_endian);
    const std::uint64_t count = number_at(bytes, wide ? 56 : 44, 2, big_endian);
    for (std::uint64_t header = 0; header < count; ++header) {
        const std::uint64_t offset = first + header * size;
        if (offset + 4 > bytes.size()) {
            break;
        }
        if (number_at(bytes, offset, 4, big_endian) == interpreter_segment) {
            return program_linkage::dynamic;
        }
    }
    return program_linkage::static_elf;
}

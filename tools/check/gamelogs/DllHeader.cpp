#include "DllHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace tolvane::check {

namespace {

// The DOS header's "MZ", and where it keeps the offset of the PE header.
constexpr std::uint16_t dosMagic = 0x5A4D;
constexpr std::streamoff peOffsetAt = 0x3C;
// The PE header: "PE\0\0", then the machine type, and the characteristics at this offset.
constexpr std::uint32_t peMagic = 0x00004550;
constexpr std::uint16_t machineAmd64 = 0x8664;
constexpr std::size_t characteristicsAt = 22;
constexpr std::uint16_t dllCharacteristic = 0x2000;
constexpr std::size_t peHeaderBytes = 24;
// A PE header further in than this is no header a linker writes.
constexpr std::uint32_t farthestPeHeader = 1 << 16;

std::uint32_t littleEndian(const unsigned char* bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

// Reads `count` bytes at `offset`; false when the file holds fewer.
bool readAt(std::ifstream& in, std::streamoff offset, unsigned char* into, std::size_t count) {
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

} // namespace

bool sameFileName(std::string_view first, std::string_view second) {
    const auto lower = [](char byte) {
        return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    };
    return first.size() == second.size() &&
           std::equal(first.begin(), first.end(), second.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

DllCondition dllCondition(const std::filesystem::path& file) {
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || !std::filesystem::is_regular_file(file, failed)) {
        return DllCondition::Unreadable;
    }
    if (size == 0) {
        return DllCondition::Empty;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return DllCondition::Unreadable;
    }
    std::array<unsigned char, peHeaderBytes> bytes{};
    if (!readAt(in, 0, bytes.data(), 2) || littleEndian(bytes.data(), 2) != dosMagic) {
        return DllCondition::NotWindows;
    }
    in.clear();
    if (!readAt(in, peOffsetAt, bytes.data(), 4)) {
        return DllCondition::NotWindows;
    }
    const std::uint32_t peOffset = littleEndian(bytes.data(), 4);
    in.clear();
    if (peOffset > farthestPeHeader || !readAt(in, peOffset, bytes.data(), peHeaderBytes) ||
        littleEndian(bytes.data(), 4) != peMagic) {
        return DllCondition::NotWindows;
    }
    if (littleEndian(bytes.data() + 4, 2) != machineAmd64) {
        return DllCondition::Not64Bit;
    }
    if ((littleEndian(bytes.data() + characteristicsAt, 2) & dllCharacteristic) == 0) {
        return DllCondition::NotALibrary;
    }
    return DllCondition::Fine;
}

} // namespace tolvane::check

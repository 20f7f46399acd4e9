#pragma once
// SHA-256 (FIPS 180-4) of bytes that arrive in chunks, for the digest a helper holds against a
// release's SHA256SUMS. No Debian library of it builds for mingw, so it is this small one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::check {

class Sha256 {
  public:
    // Takes the next bytes.
    void add(std::string_view bytes);

    // The digest of every byte added, as 64 lower-case hexadecimal digits; ends the adding.
    std::string hex();

  private:
    void compress(const unsigned char* block);

    std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> block_{};
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0; // bytes added
};

} // namespace tolvane::check

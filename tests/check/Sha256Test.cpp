// SHA-256 against the standard's own examples, in chunks of any size, and the version a DLL's
// resource holds.
#include "Sha256.h"
#include "DllFacts.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane::check;

namespace {

std::string digestOf(const std::string& bytes, std::size_t chunk) {
    Sha256 digest;
    // An empty text never enters the loop, so its digest is that of an object nothing was added
    // to. The chunk must not be zero, or the loop would not advance. substr shortens the last
    // piece: 55 bytes in chunks of 7 give seven full pieces and one of 6.
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        digest.add(std::string_view(bytes).substr(at, chunk));
    }
    return digest.hex();
}

} // namespace

TEST(Sha256Test, GivesTheStandardsDigestsWhateverTheChunks) {
    struct Vector {
        std::string bytes;
        const char* digest;
    };
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55, 56 and 64 bytes: the padding's edges.
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
    };
    for (const Vector& v : vectors) {
        // Cut to 20 characters so that a failure does not print the million-byte text.
        SCOPED_TRACE(v.bytes.substr(0, 20));
        // Sizes 1 and 7 leave SHA-256's 64-byte blocks part filled between calls; 1 << 20 exceeds
        // the longest text, so each goes in whole.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64},
                                        std::size_t{1000}, std::size_t{1} << 20}) {
            EXPECT_EQ(digestOf(v.bytes, chunk), v.digest);
        }
    }
}

TEST(Sha256Test, ReadsTheFileVersionOfAVersionResource) {
    // VS_VERSIONINFO: its lengths and type, the key in UTF-16, padding, then VS_FIXEDFILEINFO:
    // the signature, the structure's version, the file version 1.2 / 3.4 and the product's.
    const std::string key{"V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0_\0I\0N\0F\0O\0\0\0", 32};
    // The explicit lengths keep the zero bytes. Each version half is a little-endian 32-bit number
    // with the major part in its upper word: 02 00 01 00 is 0x00010002, read as 1.2.
    const std::string fixed = std::string("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8) +
                              std::string("\x02\x00\x01\x00\x04\x00\x03\x00", 8) +
                              std::string(8, '\0');
    // 6 + 32 + 2 puts the fixed part at offset 40, a multiple of four.
    const std::string resource = std::string(6, '\x01') + key + std::string(2, '\0') + fixed;
    // Here the resource starts at 302 and its fixed part at 342, so alignment cannot be counted
    // from the file's start.
    EXPECT_EQ(versionResource("MZ" + std::string(300, '\0') + resource), "1.2.3.4");
    // The cut leaves 12 of the fixed part's 24 bytes, ending after 1.2: half a version counts as
    // none.
    EXPECT_EQ(versionResource(resource.substr(0, resource.size() - 12)), std::nullopt);
    // The signature is present, but 40 bytes after the key instead of just past the padding.
    EXPECT_EQ(versionResource(key + std::string(40, '\0') + fixed), std::nullopt);
    EXPECT_EQ(versionResource("no resource at all"), std::nullopt);
}

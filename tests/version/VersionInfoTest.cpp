// Each shipped and tool binary carries a version resource with the product's name, its own
// description and the release version, both as numbers and as text, the licence, and the
// commit it was built from.
#include "Provenance.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Binary {
    const char* file;
    const char* name;        // its file name, as OriginalFilename gives it
    const char* description; // the start of its FileDescription
};

const Binary binaries[] = {
    {TOLVANE_PLUGIN_FILE, "Tolvane.asi", "Tolvane script plugin"},
    {TOLVANE_CHECK_FILE, "tolvane-check.exe", "Tolvane checker"},
    {TOLVANE_SIM_FILE, "tolvane-sim.exe", "Tolvane simulator"},
};

// Names the binary in a test's output instead of dumping its bytes.
void PrintTo(const Binary& binary, std::ostream* out) {
    *out << binary.name;
}

std::wstring wide(const std::string& text) {
    return {text.begin(), text.end()}; // ASCII only
}

std::string narrow(const std::wstring& text) {
    std::string result;
    for (const wchar_t c : text) {
        result += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return result;
}

class VersionBlock {
  public:
    explicit VersionBlock(const std::string& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(wide(file).c_str(), &ignored);
        if (size == 0) {
            return;
        }
        data_.resize(size);
        if (!GetFileVersionInfoW(wide(file).c_str(), 0, size, data_.data())) {
            data_.clear();
        }
    }

    bool found() const { return !data_.empty(); }

    std::optional<VS_FIXEDFILEINFO> fixed() const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return std::nullopt;
        }
        return *static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // The language and code page of the first translation, e.g. "040904B0".
    std::optional<std::wstring> translation() const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
            length < 4) {
            return std::nullopt;
        }
        const auto* words = static_cast<const WORD*>(value);
        wchar_t text[9];
        swprintf(text, 9, L"%04X%04X", words[0], words[1]);
        return std::wstring(text);
    }

    std::optional<std::string> text(const std::wstring& language, const wchar_t* key) const {
        const std::wstring path = L"\\StringFileInfo\\" + language + L"\\" + key;
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) {
            return std::nullopt;
        }
        return narrow(std::wstring(static_cast<const wchar_t*>(value)));
    }

  private:
    std::vector<std::uint8_t> data_;
};

// "1.0.0" as the four words of a fixed version: major, minor, patch, 0.
std::uint64_t releaseWords() {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
    EXPECT_EQ(std::sscanf(TOLVANE_RELEASE_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    return (std::uint64_t{major} << 48) | (std::uint64_t{minor} << 32) |
           (std::uint64_t{patch} << 16);
}

std::uint64_t words(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

class VersionInfoTest : public testing::TestWithParam<Binary> {};

TEST_P(VersionInfoTest, CarriesProductNameDescriptionAndTheReleaseVersion) {
    const Binary& binary = GetParam();
    const VersionBlock block(binary.file);
    ASSERT_TRUE(block.found()) << binary.file << " has no version resource";

    const std::optional<VS_FIXEDFILEINFO> fixed = block.fixed();
    ASSERT_TRUE(fixed.has_value());
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(words(fixed->dwFileVersionMS, fixed->dwFileVersionLS), releaseWords());
    EXPECT_EQ(words(fixed->dwProductVersionMS, fixed->dwProductVersionLS), releaseWords());
    EXPECT_EQ(fixed->dwFileType, std::string(binary.name).ends_with(".exe") ? VFT_APP : VFT_DLL);

    const std::optional<std::wstring> language = block.translation();
    ASSERT_TRUE(language.has_value());
    EXPECT_EQ(*language, L"040904B0");
    EXPECT_EQ(block.text(*language, L"ProductName"), "Tolvane");
    EXPECT_EQ(block.text(*language, L"FileVersion"), TOLVANE_RELEASE_VERSION);
    EXPECT_EQ(block.text(*language, L"ProductVersion"), TOLVANE_RELEASE_VERSION);
    EXPECT_EQ(block.text(*language, L"OriginalFilename"), binary.name);
    const std::optional<std::string> description = block.text(*language, L"FileDescription");
    ASSERT_TRUE(description.has_value());
    EXPECT_TRUE(description->starts_with(binary.description)) << *description;
    // Built up in place: mingw's g++ 12 at -O2 warns wrongly (array-bounds) on a temporary string
    // joined to the commit's text.
    std::string comment = "Built from commit ";
    comment += TOLVANE_SOURCE_COMMIT;
    EXPECT_EQ(block.text(*language, L"Comments"), comment);
    EXPECT_EQ(block.text(*language, L"LegalCopyright"),
              "Copyright (c) 2026 The Tolvane authors. MIT licence.");
}

INSTANTIATE_TEST_SUITE_P(Binaries, VersionInfoTest, testing::ValuesIn(binaries),
                         [](const testing::TestParamInfo<Binary>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace

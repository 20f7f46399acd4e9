#include "DllFacts.h"

#include "DllHeader.h"
#include "InputFile.h"
#include "Sha256.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace tolvane::check {

namespace {

namespace fs = std::filesystem;

// The key that opens a version resource, in UTF-16, and the signature of the fixed part that
// follows it (VS_FIXEDFILEINFO), which holds the file version in two 32-bit words after it.
constexpr std::string_view versionKey{"V\0S\0_\0V\0E\0R\0S\0I\0O\0N\0_\0I\0N\0F\0O\0\0\0", 32};
constexpr std::string_view fixedSignature{"\xBD\x04\xEF\xFE", 4};
constexpr std::size_t keyToSignatureAtMost = 8;
constexpr std::string_view loaderName = "dinput8.dll";

std::uint32_t wordAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

bool loaderDealsIn(std::string_view name) {
    constexpr std::string_view scriptExtension = ".asi";
    return (name.size() > scriptExtension.size() &&
            sameFileName(name.substr(name.size() - scriptExtension.size()), scriptExtension)) ||
           sameFileName(name, hookFileName) || sameFileName(name, loaderName);
}

} // namespace

std::optional<std::string> versionResource(std::string_view bytes) {
    for (std::size_t key = bytes.find(versionKey); key != std::string_view::npos;
         key = bytes.find(versionKey, key + 1)) {
        const std::size_t after = key + versionKey.size();
        const std::size_t signature = bytes.find(fixedSignature, after);
        if (signature == std::string_view::npos || signature - after > keyToSignatureAtMost ||
            signature + 16 > bytes.size()) {
            continue;
        }
        const std::uint32_t high = wordAt(bytes, signature + 8);
        const std::uint32_t low = wordAt(bytes, signature + 12);
        return std::to_string(high >> 16) + "." + std::to_string(high & 0xffff) + "." +
               std::to_string(low >> 16) + "." + std::to_string(low & 0xffff);
    }
    return std::nullopt;
}

std::optional<DllFacts> dllFacts(const fs::path& file) {
    // Read as any input file is: a regular file judged on the handle opened, never a pipe or a
    // device named like a DLL, and within a bound.
    files::InputFile input = files::readInputFile(file, largestDllRead);
    if (input.refusal == files::InputRefusal::tooLarge) {
        std::error_code failed;
        const std::uintmax_t size = fs::file_size(file, failed);
        return failed ? std::nullopt : std::optional<DllFacts>(DllFacts{size, {}, {}});
    }
    if (input.refusal) {
        return std::nullopt;
    }
    Sha256 digest;
    digest.add(input.bytes);
    DllFacts facts;
    facts.size = input.bytes.size();
    facts.sha256 = digest.hex();
    facts.version = versionResource(input.bytes);
    return facts;
}

std::vector<FolderFile> loaderFiles(const fs::path& folder) {
    std::vector<FolderFile> files;
    std::error_code failed;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        std::error_code notAFile;
        if (!entry->is_regular_file(notAFile)) {
            continue;
        }
        try {
            const std::string name = entry->path().filename().string();
            if (loaderDealsIn(name)) {
                files.push_back({name, entry->file_size(notAFile)});
            }
        } catch (const std::system_error&) {
            // A name the narrow character set cannot hold is none a loader is given.
        }
    }
    std::ranges::sort(files, {}, &FolderFile::name);
    return files;
}

} // namespace tolvane::check

#pragma once
// A player's file held open while it is replaced: locked, so that two checkers repairing it at
// once take turns (the second finds it repaired and leaves it), and on Windows opened so that no
// other program can write into it until it is let go. Then its bytes are read, compared and
// (for a file with several names) overwritten through the one handle.

#include "FileError.h"
#include "SystemFile.h"

#include <filesystem>
#include <string_view>
#include <variant>

namespace tolvane::files {

// What the holder will do with the file.
enum class HeldFor {
    reading,   // read it and compare; on Windows others may still read, rename or delete it
    rewriting, // also write it in place; on Windows others may only read it
};

class HeldFile {
  public:
    // Opens `file` and takes its lock, waiting a few seconds for another checker that holds it
    // (FileError::inUse after that); when the file took another's place meanwhile, opens that.
    static std::variant<HeldFile, FileError> hold(const std::filesystem::path& file, HeldFor use);

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&&) = delete;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile(); // lets the file go

    // Every byte the file holds now.
    FileBytes read() const;

    // Puts `content` in place of the file's bytes (cut to its size) and flushes it to the disk.
    std::optional<FileError> overwrite(std::string_view content) const;

    // Whether `file` still names this file (it was not replaced by another meanwhile).
    bool isNamedBy(const std::filesystem::path& file) const;

  private:
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    explicit HeldFile(Handle handle) : handle_(handle) {}
    Handle handle_;
    bool open_ = true;
};

} // namespace tolvane::files

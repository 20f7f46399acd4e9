// The runs' work folder: made for the runs, and tidied after them so that a clean exploration
// leaves nothing behind, without removing anything it did not make.
#include "RunFolder.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

using tolvane::explore::RunFolder;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& file) {
    std::ofstream(file) << "x";
}

} // namespace

TEST(RunFolderTest, TheFoldersMadeForTheRunsGoWithWhatTheRunsLeft) {
    const ScratchDirectory scratch;
    const fs::path out = scratch.path() / "out";
    {
        const RunFolder work(out / "job-3" / "work");
        ASSERT_TRUE(fs::is_directory(work.path()));
        put(work.path() / "Tolvane.ini");
        put(work.path() / "Tolvane.log");
    }
    EXPECT_FALSE(fs::exists(out));
    EXPECT_TRUE(fs::exists(scratch.path()));
}

TEST(RunFolderTest, WhatItDidNotMakeStays) {
    const ScratchDirectory scratch;
    const fs::path out = scratch.path() / "out";
    fs::create_directories(out / "work");
    put(out / "failure-1.json");
    {
        const RunFolder work(out / "work");
        put(work.path() / "Tolvane.log");
    }
    EXPECT_TRUE(fs::is_directory(out / "work")); // there before
    EXPECT_FALSE(fs::exists(out / "work" / "Tolvane.log"));
    EXPECT_TRUE(fs::exists(out / "failure-1.json"));

    {
        const RunFolder work(out / "job-0" / "work");
        put(work.path() / "notes.txt"); // not a run's file: it and its folders stay
    }
    EXPECT_TRUE(fs::exists(out / "job-0" / "work" / "notes.txt"));
}

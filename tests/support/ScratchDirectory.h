#pragma once
// A fresh, empty directory of a test's own that is the current directory while the object
// lives; the earlier current directory is restored and the scratch directory removed after.
// Lets tests of files named relative to the current directory run side by side, natively and
// under Wine alike.

#include "TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <string>

class ScratchDirectory : public tolvane::files::TemporaryFolder {
  public:
    ScratchDirectory() : TemporaryFolder("tolvane-test-") {}

    // Every byte of the file of this name; empty when it cannot be read.
    std::string read(const std::string& name) const {
        std::ifstream file(path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

// Redirecting an import of a loaded module, tried on this test program's own import of
// GetTickCount: the program's calls go through its import address table, so they reach the
// replacement until the slot is pointed back.
#include "ImportTable.h"

#include <gtest/gtest.h>

namespace {

DWORD WINAPI fixedTickCount() {
    return 123'456u;
}

TEST(ImportTableTest, CallsThroughARedirectedImportReachTheReplacement) {
    HMODULE program = GetModuleHandleW(nullptr);
    const auto original = reinterpret_cast<const void*>(&GetTickCount);
    // Any case of the library's name matches.
    ASSERT_EQ(tolvane::sim::redirectImport(program, "kernel32.DLL", "GetTickCount",
                                           reinterpret_cast<const void*>(&fixedTickCount)),
              1);
    EXPECT_EQ(GetTickCount(), 123'456u);
    ASSERT_EQ(tolvane::sim::redirectImport(program, "KERNEL32.dll", "GetTickCount", original), 1);
    EXPECT_NE(reinterpret_cast<const void*>(&GetTickCount),
              reinterpret_cast<const void*>(&fixedTickCount));
}

TEST(ImportTableTest, AFunctionOrLibraryTheModuleDoesNotImportIsLeftAlone) {
    HMODULE program = GetModuleHandleW(nullptr);
    const auto replacement = reinterpret_cast<const void*>(&fixedTickCount);
    EXPECT_EQ(tolvane::sim::redirectImport(program, "KERNEL32.dll", "NoSuchFunction", replacement),
              0);
    EXPECT_EQ(tolvane::sim::redirectImport(program, "nosuch.dll", "GetTickCount", replacement), 0);
}

} // namespace

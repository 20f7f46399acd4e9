// The explorer's default number of jobs follows the processors the process may use, as taskset
// or a container limits them, not the processors the machine has.
#include "UsableProcessors.h"
#include "ExploreCommand.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

using namespace tolvane::explore;

namespace {

// Holds this process to its first allowed processor while it lives, as `taskset -c N` would.
class OneProcessor {
  public:
    OneProcessor() {
#ifdef _WIN32
        DWORD_PTR system = 0;
        if (GetProcessAffinityMask(GetCurrentProcess(), &before_, &system) == 0) {
            return;
        }
        // Keeps the lowest set bit alone, since adding one to the complement gives the two's
        // complement negative: for a mask of 1100, ~before_ + 1 ends in 0100, and the AND leaves
        // 0100.
        const DWORD_PTR first = before_ & (~before_ + 1);
        held_ = SetProcessAffinityMask(GetCurrentProcess(), first) != 0;
#else
        if (sched_getaffinity(0, sizeof(before_), &before_) != 0) {
            return;
        }
        // The allowed set need not begin at processor 0: under a limit to 2 and 3, the loop passes
        // 0 and 1 and pins to 2.
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &before_)) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(processor, &one);
                // Pid 0 means the calling thread on Linux; threads it starts afterwards inherit
                // this mask.
                held_ = sched_setaffinity(0, sizeof(one), &one) == 0;
                break;
            }
        }
#endif
    }
    ~OneProcessor() {
        // Without a limit in force there is nothing to undo, and before_ may never have been
        // filled.
        if (held_) {
#ifdef _WIN32
            SetProcessAffinityMask(GetCurrentProcess(), before_);
#else
            sched_setaffinity(0, sizeof(before_), &before_);
#endif
        }
    }
    // A copy would restore the old affinity a second time, perhaps while the other object still
    // counts on the limit.
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    bool held() const {
        return held_;
    }

  private:
#ifdef _WIN32
    DWORD_PTR before_ = 0;
#else
    cpu_set_t before_{};
#endif
    // True only once both reading the old affinity and setting the new one succeeded.
    bool held_ = false;
};

} // namespace

TEST(UsableProcessorsTest, AreThoseTheAffinityAllows) {
    const unsigned before = usableProcessors();
    EXPECT_GE(before, 1u);
    {
        const OneProcessor one;
        if (!one.held()) {
            GTEST_SKIP() << "this system does not let a process limit its own processors";
        }
        EXPECT_EQ(usableProcessors(), 1u);
    }
    // The inner scope has ended, so the destructor has already given the processors back.
    EXPECT_EQ(usableProcessors(), before);
}

TEST(UsableProcessorsTest, TheExplorerTakesOneJobWhenTheProcessMayUseOneProcessor) {
    const OneProcessor one;
    if (!one.held()) {
        GTEST_SKIP() << "this system does not let a process limit its own processors";
    }
    const ScratchDirectory scratch;
    std::ostringstream out;
    std::ostringstream err;
    // No job count is passed, so the run has to fall back on its default.
    const std::vector<std::string> arguments{"--seed", "7",     "--runs",
                                             "3",      "--out", (scratch.path() / "out").string()};
    EXPECT_EQ(exploreCommand("tolvane-sim", arguments, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("explore: seed 7, 3 runs, 1 job\n"), std::string::npos) << out.str();
}

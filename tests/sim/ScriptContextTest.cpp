// Script contexts: each runs on a stack of its own, keeps its locals across switches, can throw
// and catch inside itself, and can be dropped while suspended without being resumed.
#include "ScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using tolvane::sim::ScriptContext;
using tolvane::sim::scriptStackBytes;

namespace {

// What a context's entry sees: the context it runs in and where it reports to.
struct Counter {
    std::unique_ptr<ScriptContext> context;
    std::vector<int> seen;
    int step = 1;
};

// Counts up by the counter's step on its own stack, giving way after each number, five times.
void countFive(void* argument) {
    auto& counter = *static_cast<Counter*>(argument);
    int value = 0; // lives on the context's stack across every switch
    for (int round = 0; round < 5; ++round) {
        value += counter.step;
        counter.seen.push_back(value);
        counter.context->yield();
    }
}

// Throws and catches inside the context between two switches, then records the message.
void throwAcrossSwitches(void* argument) {
    auto& counter = *static_cast<Counter*>(argument);
    try {
        counter.context->yield();
        throw std::runtime_error("caught inside");
    } catch (const std::runtime_error& error) {
        counter.seen.push_back(static_cast<int>(std::string(error.what()).size()));
    }
    counter.context->yield();
}

// Counts the destructions of its objects.
struct Tracked {
    int* destroyed;
    ~Tracked() { ++*destroyed; }
};

int destroyedOnStack = 0;

// Holds an object on its stack and gives way for ever.
void holdForEver(void* argument) {
    auto& counter = *static_cast<Counter*>(argument);
    const Tracked held{&destroyedOnStack};
    for (;;) {
        counter.seen.push_back(1);
        counter.context->yield();
    }
}

Counter* startCounter(Counter& counter, ScriptContext::Entry entry, int step = 1) {
    counter.step = step;
    counter.context = std::make_unique<ScriptContext>(entry, &counter, scriptStackBytes);
    return &counter;
}

} // namespace

TEST(ScriptContextTest, InterleavedContextsKeepTheirOwnStacks) {
    Counter ones;
    Counter tens;
    startCounter(ones, &countFive, 1);
    startCounter(tens, &countFive, 10);
    for (int round = 0; round < 6; ++round) {
        ASSERT_FALSE(ones.context->finished());
        ones.context->resume();
        ASSERT_FALSE(tens.context->finished());
        tens.context->resume();
    }
    EXPECT_TRUE(ones.context->finished());
    EXPECT_TRUE(tens.context->finished());
    EXPECT_EQ(ones.seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tens.seen, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST(ScriptContextTest, AnExceptionThrownAndCaughtInsideStaysInside) {
    Counter counter;
    startCounter(counter, &throwAcrossSwitches);
    counter.context->resume();
    EXPECT_TRUE(counter.seen.empty());
    counter.context->resume();
    EXPECT_EQ(counter.seen, (std::vector<int>{13}));
    EXPECT_FALSE(counter.context->finished());
    counter.context->resume();
    EXPECT_TRUE(counter.context->finished());
}

TEST(ScriptContextTest, ADroppedContextIsNeitherResumedNorUnwound) {
    destroyedOnStack = 0;
    for (int context = 0; context < 100; ++context) {
        Counter counter;
        startCounter(counter, &holdForEver);
        counter.context->resume();
        counter.context->resume();
        counter.context.reset();
        ASSERT_EQ(counter.seen.size(), 2U);
    }
    EXPECT_EQ(destroyedOnStack, 0);
}

// Script contexts on ucontext: makecontext gives the script its own heap stack, swapcontext
// switches between it and the host.
#include "ScriptContext.h"

#include <ucontext.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_ANNOTATE_STACK_SWITCHES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_ANNOTATE_STACK_SWITCHES 1
#endif
#endif
#ifdef TOLVANE_ANNOTATE_STACK_SWITCHES
#include <sanitizer/common_interface_defs.h>
#endif

namespace tolvane::sim {

namespace {

// AddressSanitizer keeps its own idea of the current stack; each switch between the host's
// stack and a script's is announced to it, or it reports the script's frames as errors.
void beginStackSwitch(void** fakeStackSave, const void* bottom, std::size_t size) {
#ifdef TOLVANE_ANNOTATE_STACK_SWITCHES
    __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#else
    (void)fakeStackSave;
    (void)bottom;
    (void)size;
#endif
}

void endStackSwitch(void* fakeStackSave, const void** previousBottom, std::size_t* previousSize) {
#ifdef TOLVANE_ANNOTATE_STACK_SWITCHES
    __sanitizer_finish_switch_fiber(fakeStackSave, previousBottom, previousSize);
#else
    (void)fakeStackSave;
    (void)previousBottom;
    (void)previousSize;
#endif
}

} // namespace

struct ScriptContext::Impl {
    Entry entry;
    void* argument;
    std::vector<unsigned char> stack;
    ucontext_t host{};
    ucontext_t script{};
    bool finished = false;
    // The host's stack as last seen when switching to the script, for the switch back.
    const void* hostStackBottom = nullptr;
    std::size_t hostStackSize = 0;
    void* scriptFakeStack = nullptr;

    // makecontext passes only int arguments, so the pointer travels in two halves.
    static void trampoline(unsigned int high, unsigned int low) {
        auto* self = reinterpret_cast<Impl*>((static_cast<std::uintptr_t>(high) << 32) | low);
        endStackSwitch(nullptr, &self->hostStackBottom, &self->hostStackSize);
        self->entry(self->argument);
        self->finished = true;
        beginStackSwitch(nullptr, self->hostStackBottom, self->hostStackSize); // for good
        swapcontext(&self->script, &self->host);
    }
};

ScriptContext::ScriptContext(Entry entry, void* argument, std::size_t stackBytes)
    : impl_(std::make_unique<Impl>(Impl{entry, argument, std::vector<unsigned char>(stackBytes)})) {
    Impl& impl = *impl_;
    if (getcontext(&impl.script) != 0) {
        throw std::runtime_error("getcontext failed");
    }
    impl.script.uc_stack.ss_sp = impl.stack.data();
    impl.script.uc_stack.ss_size = impl.stack.size();
    impl.script.uc_link = nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(&impl);
    // makecontext takes the entry as a function without parameters; the cast is its contract.
    makecontext(&impl.script, reinterpret_cast<void (*)()>(&Impl::trampoline), 2,
                static_cast<unsigned int>(address >> 32), static_cast<unsigned int>(address));
}

ScriptContext::~ScriptContext() = default;

void ScriptContext::resume() {
    Impl& impl = *impl_;
    void* hostFakeStack = nullptr;
    beginStackSwitch(&hostFakeStack, impl.stack.data(), impl.stack.size());
    swapcontext(&impl.host, &impl.script);
    endStackSwitch(hostFakeStack, nullptr, nullptr);
}

void ScriptContext::yield() {
    Impl& impl = *impl_;
    beginStackSwitch(&impl.scriptFakeStack, impl.hostStackBottom, impl.hostStackSize);
    swapcontext(&impl.script, &impl.host);
    endStackSwitch(impl.scriptFakeStack, &impl.hostStackBottom, &impl.hostStackSize);
}

bool ScriptContext::finished() const {
    return impl_->finished;
}

} // namespace tolvane::sim

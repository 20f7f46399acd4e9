// Script contexts on ucontext: makecontext gives the script its own heap stack, swapcontext
// switches between it and the host.
#include "ScriptContext.h"

#include <ucontext.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tolvane::sim {

struct ScriptContext::Impl {
    Entry entry;
    void* argument;
    std::vector<unsigned char> stack;
    ucontext_t host{};
    ucontext_t script{};
    bool finished = false;

    // makecontext passes only int arguments, so the pointer travels in two halves.
    static void trampoline(unsigned int high, unsigned int low) {
        auto* self = reinterpret_cast<Impl*>((static_cast<std::uintptr_t>(high) << 32) | low);
        self->entry(self->argument);
        self->finished = true;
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
    swapcontext(&impl_->host, &impl_->script);
}

void ScriptContext::yield() {
    swapcontext(&impl_->script, &impl_->host);
}

bool ScriptContext::finished() const {
    return impl_->finished;
}

} // namespace tolvane::sim

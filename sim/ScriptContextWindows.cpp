// Script contexts on Windows fibers: the host's thread becomes a fiber when it first resumes a
// script, and each script runs on a fiber of its own.
#include "ScriptContext.h"

// GetCurrentFiber reads the thread block through gs:, which GCC 12 takes for an access out of
// bounds once inlined; the warning is known to be false there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#include <windows.h>
#pragma GCC diagnostic pop

#include <stdexcept>

namespace tolvane::sim {

struct ScriptContext::Impl {
    Entry entry;
    void* argument;
    void* fiber = nullptr;
    void* host = nullptr;
    bool finished = false;

    // A fiber's function must never return (that would end the thread), so it parks here.
    static void WINAPI run(void* parameter) {
        auto* self = static_cast<Impl*>(parameter);
        self->entry(self->argument);
        self->finished = true;
        for (;;) {
            SwitchToFiber(self->host);
        }
    }
};

ScriptContext::ScriptContext(Entry entry, void* argument, std::size_t stackBytes)
    : impl_(std::make_unique<Impl>(Impl{entry, argument})) {
    impl_->fiber = CreateFiber(stackBytes, &Impl::run, impl_.get());
    if (impl_->fiber == nullptr) {
        throw std::runtime_error("CreateFiber failed");
    }
}

ScriptContext::~ScriptContext() {
    DeleteFiber(impl_->fiber);
}

void ScriptContext::resume() {
    impl_->host = IsThreadAFiber() ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
    SwitchToFiber(impl_->fiber);
}

void ScriptContext::yield() {
    SwitchToFiber(impl_->host);
}

bool ScriptContext::finished() const {
    return impl_->finished;
}

} // namespace tolvane::sim

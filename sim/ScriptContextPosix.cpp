// Script contexts on Boost.Context's fcontext layer: the script gets its own heap stack, and a
// switch saves and restores only the registers a call preserves, with no system call (glibc's
// swapcontext also saves the signal mask, a system call on every switch).
#include "ScriptContext.h"

#include <boost/context/detail/fcontext.hpp>

#include <cstddef>
#include <memory>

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

namespace fcontext = boost::context::detail;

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
    std::size_t stackBytes;
    // Left uninitialised: the script touches only the pages it uses.
    std::unique_ptr<unsigned char[]> stack =
        std::make_unique_for_overwrite<unsigned char[]>(stackBytes);
    fcontext::fcontext_t script = nullptr; // where the script continues on its next resume
    fcontext::fcontext_t host = nullptr;   // where the host continues when the script gives way
    bool finished = false;
    // The host's stack as last seen when switching to the script, for the switch back.
    const void* hostStackBottom = nullptr;
    std::size_t hostStackSize = 0;
    void* scriptFakeStack = nullptr;

    // The script's first frame: runs the entry, then hands control back for good.
    static void trampoline(fcontext::transfer_t from) {
        auto* self = static_cast<Impl*>(from.data);
        self->host = from.fctx;
        endStackSwitch(nullptr, &self->hostStackBottom, &self->hostStackSize);
        self->entry(self->argument);
        self->finished = true;
        beginStackSwitch(nullptr, self->hostStackBottom, self->hostStackSize); // for good
        fcontext::jump_fcontext(self->host, nullptr);
    }
};

ScriptContext::ScriptContext(Entry entry, void* argument, std::size_t stackBytes)
    : impl_(std::make_unique<Impl>(Impl{entry, argument, stackBytes})) {
    Impl& impl = *impl_;
    impl.script =
        fcontext::make_fcontext(impl.stack.get() + stackBytes, stackBytes, &Impl::trampoline);
}

ScriptContext::~ScriptContext() = default;

void ScriptContext::resume() {
    Impl& impl = *impl_;
    void* hostFakeStack = nullptr;
    beginStackSwitch(&hostFakeStack, impl.stack.get(), impl.stackBytes);
    impl.script = fcontext::jump_fcontext(impl.script, &impl).fctx;
    endStackSwitch(hostFakeStack, nullptr, nullptr);
}

void ScriptContext::yield() {
    Impl& impl = *impl_;
    beginStackSwitch(&impl.scriptFakeStack, impl.hostStackBottom, impl.hostStackSize);
    impl.host = fcontext::jump_fcontext(impl.host, nullptr).fctx;
    endStackSwitch(impl.scriptFakeStack, &impl.hostStackBottom, &impl.hostStackSize);
}

bool ScriptContext::finished() const {
    return impl_->finished;
}

} // namespace tolvane::sim

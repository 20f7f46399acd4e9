/*
 * Plays one script against a virtual clock and serves the hook calls made by it or by the key
 * handler. runFrame delivers due keys, resumes a waiting script's context and then advances the
 * clock; control comes back when the script waits, is abandoned or returns. insideScript_ is true
 * just during that resume, and decides whether wait yields or merely moves the clock. A game call
 * goes through beginNative, pushArgument and callNative in that order, building up openCall_,
 * which also holds the answer the caller reads.
 */
#include "StandInHost.h"

#include "GameFunctions.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tolvane::sim {
namespace {

constexpr Millis frameLengthWithoutWorld = 33;
// Stands in for an answer when there is none, so a reader of the slots sees fixed values and not
// what an earlier call left there.
constexpr Slots junkSlots{junkSlot, junkSlot, junkSlot};

std::uint64_t addressOf(const void* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

} // namespace

void StandInHost::reset(GameWorld* world) {
    // The assignment below destroys the context, which would free the very stack this call is
    // running on.
    if (insideScript()) {
        error(HostErrorKind::ResetInsideScript, "reset from inside the script is ignored");
        return;
    }
    *this = StandInHost{};
    // Set after the assignment, which nulls world_ along with the clock, the watchdog limit and
    // everything else.
    world_ = world;
}

std::int64_t StandInHost::calendarStart() const {
    return world_ == nullptr ? defaultCalendarStart : world_->scenario().start;
}

Millis StandInHost::frameLength() const {
    return world_ == nullptr ? frameLengthWithoutWorld : world_->frameLength();
}

void StandInHost::runFrame() {
    if (insideScript()) {
        error(HostErrorKind::RunFrameInsideScript, "runFrame from inside the script is ignored");
        return;
    }
    if (world_ != nullptr) {
        // Keys come before the script, so a script registered by the key handler at this point
        // still starts in this same frame.
        for (const KeyEvent& event : world_->startFrame(now_)) {
            deliverKey(event);
        }
    }
    if (state_ == ScriptState::Waiting && resumeAt_ <= now_) {
        state_ = ScriptState::Running;
        insideScript_ = true;
        callsSinceResume_ = 0;
        context_->resume();
        insideScript_ = false;
        // A script that unregistered itself and then returned keeps the state Unregistered; only
        // one still Running becomes Finished.
        if (context_->finished() && state_ == ScriptState::Running) {
            state_ = ScriptState::Finished;
        }
        // A script that returned, unregistered itself or was abandoned is never resumed: free
        // its stack now that it is no longer the one in use.
        if (state_ == ScriptState::Finished || state_ == ScriptState::Unregistered ||
            state_ == ScriptState::Abandoned) {
            dropScript();
        }
    }
    now_ += frameLength();
}

void StandInHost::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        runFrame();
    }
}

void StandInHost::runUntil(Millis end) {
    // The clock moves in whole frames and may pass the end: with 33 ms frames and no other waits,
    // runUntil(100) from 0 runs frames at 0, 33, 66 and 99 and stops at 132.
    while (now_ < end) {
        runFrame();
    }
}

bool StandInHost::deliverKey(const KeyEvent& event) {
    if (keyboardHandler_ == nullptr) {
        return false;
    }
    keyboardHandler_(event.key, event.repeats, event.scanCode, event.isExtended, event.isWithAlt,
                     event.wasDownBefore, event.isUpNow);
    return true;
}

void StandInHost::registerScript(hook::ModuleHandle module, hook::ScriptFunction* script) {
    // Recorded before the checks, so readers also see registrations that are then refused.
    record(HookCallKind::ScriptRegister, addressOf(module));
    if (script == nullptr) {
        error(HostErrorKind::RegisterWithoutScript, "scriptRegister without a script function");
        return;
    }
    if (insideScript()) {
        error(HostErrorKind::RegisterInsideScript,
              "scriptRegister from inside the script is ignored");
        return;
    }
    // An unregistered or abandoned script may be replaced without an error, while a finished one
    // still counts as registered.
    if (state_ == ScriptState::Waiting || state_ == ScriptState::Finished) {
        error(HostErrorKind::RegisterReplacesScript,
              "scriptRegister replaces the script registered before");
    }
    // Must come before the assignments below, as it clears script_ as well as the old context.
    dropScript();
    script_ = script;
    module_ = module;
    context_ = std::make_unique<ScriptContext>(&StandInHost::scriptEntry, this, scriptStackBytes);
    state_ = ScriptState::Waiting;
    // Due at once: the script starts in the next frame to reach the resume check, not inside this
    // call.
    resumeAt_ = now_;
}

void StandInHost::unregisterScript(hook::ModuleHandle module) {
    record(HookCallKind::ScriptUnregister, addressOf(module));
    if (state_ == ScriptState::None || state_ == ScriptState::Unregistered) {
        error(HostErrorKind::UnregisterWithoutScript,
              "scriptUnregister without a registered script");
        return;
    }
    // module_ outlives the script it came with, so a finished or abandoned script can still be
    // unregistered by its own module.
    if (module != module_) {
        error(HostErrorKind::UnregisterOtherModule,
              "scriptUnregister of a module whose script is not registered");
        return;
    }
    state_ = ScriptState::Unregistered;
    if (!insideScript()) {
        dropScript(); // its stack is freed where it stands, as the script is never resumed
    }
}

void StandInHost::wait(hook::Dword milliseconds) {
    record(HookCallKind::ScriptWait, milliseconds);
    ++waits_;
    lastWait_ = milliseconds;
    if (callOpen_) {
        error(HostErrorKind::WaitWithCallOpen,
              "scriptWait while the call to " + describeGameFunction(openCall_.value) + " is open");
    }
    // Outside the script, as in a key handler, there is no context to yield from, so the wait
    // passes by moving the clock directly.
    if (!insideScript()) {
        now_ += milliseconds;
        return;
    }
    if (state_ != ScriptState::Unregistered) {
        // Resumed on the first frame that starts at least this late, never in the same frame.
        resumeAt_ = now_ + std::max<Millis>(milliseconds, 1);
        state_ = ScriptState::Waiting;
    }
    // For an unregistered script this never returns, because runFrame drops the context once
    // control is back there.
    context_->yield();
}

void StandInHost::registerKeyboardHandler(hook::KeyboardHandlerFunction* handler) {
    record(HookCallKind::KeyboardHandlerRegister, addressOf(reinterpret_cast<void*>(handler)));
    if (handler == nullptr) {
        error(HostErrorKind::RegisterWithoutHandler, "keyboardHandlerRegister without a handler");
        return;
    }
    if (keyboardHandler_ != nullptr && keyboardHandler_ != handler) {
        error(HostErrorKind::RegisterReplacesHandler,
              "keyboardHandlerRegister replaces the handler registered before");
    }
    keyboardHandler_ = handler;
}

void StandInHost::unregisterKeyboardHandler(hook::KeyboardHandlerFunction* handler) {
    record(HookCallKind::KeyboardHandlerUnregister, addressOf(reinterpret_cast<void*>(handler)));
    if (handler == nullptr || handler != keyboardHandler_) {
        error(HostErrorKind::UnregisterUnknownHandler,
              "keyboardHandlerUnregister of a handler that is not registered");
        return;
    }
    keyboardHandler_ = nullptr;
}

void StandInHost::beginNative(hook::Uint64 hash) {
    // Counts only calls begun by the script, not by a key handler. With a limit of 3, the fourth
    // call since the last resume abandons the script, and the lines below never run for it.
    if (insideScript() && callLimit_ != 0 && ++callsSinceResume_ > callLimit_) {
        abandonScript();
    }
    if (callOpen_) {
        // The error names the call still open, so it must be raised before openCall_ is
        // overwritten; the new call then replaces the old one.
        initWithCallOpen(hash);
    }
    callOpen_ = true;
    openCall_.value = hash;
    openCall_.arguments.clear();
}

void StandInHost::pushArgument(hook::Uint64 argument) {
    // A refused push leaves the call open with the arguments it already has, so it can still be
    // made.
    if (!callOpen_ || !openCall_.arguments.push_back(argument)) {
        pushRefused(argument);
    }
}

hook::Uint64* StandInHost::callNative() {
    // The answer is written where the call's record keeps it, and the caller reads it there.
    Slots& served = openCall_.served;
    if (!callOpen_) {
        unanswered(HostErrorKind::CallWithoutInit);
        return served.data();
    }
    // Closed before it is answered, so a call that throws does not make the next nativeInit look
    // nested.
    callOpen_ = false;
    openCall_.at = now_;
    const std::uint64_t hash = openCall_.value;
    if (world_ == nullptr) {
        unanswered(HostErrorKind::NoWorld);
    } else if (const GameFunctionFault* fault = world_->faultAt(hash, now_)) {
        // The game's failure is the caller's to handle: recorded, then thrown to it. Thrown
        // here rather than caught from the world and thrown again, which would unwind twice:
        // the explorer makes such failures by the thousand.
        handFailureToReaders(fault->message);
        throw std::runtime_error(fault->message);
    } else {
        try {
            world_->answerWithoutFault(hash, openCall_.arguments.words(), now_, served);
        } catch (const std::exception& failure) {
            handFailureToReaders(failure.what());
            throw;
        }
    }
    handToReaders(openCall_);
    return served.data();
}

// The host's errors are told apart from the calls that every game call passes through, which
// then need none of their strings' registers and clean-ups.
[[gnu::cold]] void StandInHost::initWithCallOpen(hook::Uint64 hash) {
    error(HostErrorKind::InitWithCallOpen, "nativeInit of " + describeGameFunction(hash) +
                                               " while the call to " +
                                               describeGameFunction(openCall_.value) + " is open");
}

// A push without an open call, or beyond the arguments a call holds: the argument is dropped.
[[gnu::cold]] void StandInHost::pushRefused(hook::Uint64 argument) {
    if (!callOpen_) {
        error(HostErrorKind::PushWithoutInit,
              "nativePush64 of " + hexWord(argument) + " without nativeInit");
        return;
    }
    error(HostErrorKind::PushBeyondCapacity, "nativePush64 of " + hexWord(argument) + " beyond " +
                                                 std::to_string(ArgumentWords::capacity) +
                                                 " arguments is dropped");
}

// A call nothing answers: the caller reads the junk.
[[gnu::cold]] void StandInHost::unanswered(HostErrorKind kind) {
    if (kind == HostErrorKind::NoWorld) {
        error(kind, "no game world answers " + describeGameFunction(openCall_.value));
    } else {
        // Names no function, since openCall_.value would still be that of an earlier call.
        error(kind, "nativeCall without nativeInit");
    }
    openCall_.served = junkSlots;
}

void StandInHost::handFailureToReaders(std::string_view failure) {
    // Without readers the record needs no filling in: the caller gets the exception, not a pointer
    // to the slots.
    if (readers_.empty()) {
        return;
    }
    openCall_.served = junkSlots;
    openCall_.failure = failure;
    handToReaders(openCall_);
    // The record is reused, so a failure left here would show up on the next call that succeeds.
    openCall_.failure.clear();
}

void StandInHost::scriptEntry(void* host) {
    auto& self = *static_cast<StandInHost*>(host);
    // Nothing may unwind past the bottom of the script's own stack.
    try {
        // Whether the script returns or throws, this function ends normally, the context counts as
        // finished and runFrame can free it.
        self.script_();
    } catch (const std::exception& failure) {
        self.error(HostErrorKind::ExceptionEscaped,
                   std::string("the script let an exception escape: ") + failure.what());
    } catch (...) {
        self.error(HostErrorKind::ExceptionEscaped, "the script let an unknown exception escape");
    }
}

void StandInHost::addReader(TraceReader& reader) {
    // Only the address is kept, so the reader must stay alive until it is removed or the host is
    // reset.
    readers_.push_back(&reader);
}

void StandInHost::removeReader(TraceReader& reader) {
    std::erase(readers_, &reader);
}

void StandInHost::record(HookCallKind kind, std::uint64_t value) {
    if (readers_.empty()) {
        return;
    }
    // Made once and reused: a wait is as frequent as a pass.
    hookCall_.at = now_;
    // Kept apart from openCall_, so that recording a wait in the middle of a game call does not
    // disturb that call.
    hookCall_.kind = kind;
    hookCall_.value = value;
    handToReaders(hookCall_);
}

void StandInHost::handToReaders(const CallRecord& call) {
    // A reader must not add or remove readers while being handed a call, as that would change the
    // list under this loop.
    for (TraceReader* reader : readers_) {
        reader->read(call);
    }
}

void StandInHost::error(HostErrorKind kind, std::string message) {
    errors_.push_back({now_, kind, std::move(message)});
}

void StandInHost::abandonScript() {
    error(HostErrorKind::Abandoned, "the script made more than " + std::to_string(callLimit_) +
                                        " game calls without giving way; it is abandoned");
    state_ = ScriptState::Abandoned;
    // The script may be given up between nativeInit and nativeCall elsewhere in its run; closing
    // the call keeps later hook calls from being reported against it.
    callOpen_ = false;
    context_->yield(); // never returns: runFrame drops the context
}

void StandInHost::dropScript() {
    // Frees the stack without unwinding it, so this may run only while the script is not
    // executing.
    context_.reset();
    script_ = nullptr;
}

} // namespace tolvane::sim

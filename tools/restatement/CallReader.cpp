/*
 * Passes game calls and script waits to a DueCallTracker, which holds all the state, and answers
 * each query from it.
 */
#include "CallReader.h"

#include "DueCallTracker.h"

namespace tolvane::restatement {

// The tracker keeps references to all three arguments, so they must outlive this reader.
CallReader::CallReader(const sim::Scenario& scenario, const SettingsReference& settings,
                       const std::vector<sim::ShownText>& shown)
    : tracker_(std::make_unique<DueCallTracker>(scenario, settings, shown)) {}

// Defined here because unique_ptr needs the complete DueCallTracker to delete it, and the header
// only declares that class.
CallReader::~CallReader() = default;

void CallReader::read(const sim::CallRecord& call) {
    if (call.kind == sim::HookCallKind::GameCall || call.kind == sim::HookCallKind::ScriptWait) {
        tracker_->read(call);
    }
}

std::optional<Violation> CallReader::violation() const {
    return tracker_->violation();
}

std::string CallReader::dueCall() const {
    return tracker_->dueCall();
}

const Coverage& CallReader::seen() const {
    return tracker_->seen();
}

bool CallReader::startedUp() const {
    return tracker_->startedUp();
}

bool CallReader::unguardedFailure() const {
    return tracker_->unguardedFailure();
}

} // namespace tolvane::restatement

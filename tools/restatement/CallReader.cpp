#include "CallReader.h"

#include "CallReading.h"

namespace tolvane::restatement {

CallReader::CallReader(const sim::Scenario& scenario, const SettingsReference& settings,
                       const std::vector<sim::ShownText>& shown)
    : reading_(std::make_unique<CallReading>(scenario, settings, shown)) {}

CallReader::~CallReader() = default;

void CallReader::read(const sim::CallRecord& call) {
    if (call.kind == sim::HookCallKind::GameCall || call.kind == sim::HookCallKind::ScriptWait) {
        reading_->read(call);
    }
}

std::optional<Violation> CallReader::violation() const {
    return reading_->violation();
}

std::string CallReader::dueCall() const {
    return reading_->dueCall();
}

const Coverage& CallReader::seen() const {
    return reading_->seen();
}

bool CallReader::startedUp() const {
    return reading_->startedUp();
}

bool CallReader::unguardedFailure() const {
    return reading_->unguardedFailure();
}

} // namespace tolvane::restatement

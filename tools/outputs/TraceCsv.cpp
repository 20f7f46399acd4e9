#include "TraceCsv.h"

#include "CsvText.h"
#include "GameFunctions.h"
#include "TextFormat.h"
#include "WriteFailure.h"

#include <cstdint>
#include <system_error>

namespace tolvane::outputs {

using text::fixed;
using text::seconds;

namespace {

using sim::CallRecord;
using sim::CallValueKind;
using sim::HookCallKind;
using sim::Shown;
using sim::Value;

// The arguments column: each word in hexadecimal, a text's address as "text-pointer".
std::string argumentsText(const CallRecord& call, const sim::GameFunction* function) {
    std::string text;
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        const bool isText = function != nullptr && function->takesTextAt(index);
        text += (index == 0 ? "" : " ") +
                (isText ? std::string("text-pointer") : sim::hexWord(call.arguments[index]));
    }
    return text;
}

// The result column: each slot the answer fills, in hexadecimal; one slot where the catalogue
// does not know the function.
std::string resultText(const CallRecord& call, const sim::GameFunction* function) {
    if (function != nullptr && !function->result) {
        return "";
    }
    const std::size_t slots = function == nullptr ? 1 : sim::slotsFilled(function->result->kind);
    std::string text;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        text += (slot == 0 ? "" : " ") + sim::hexWord(call.served[slot]);
    }
    return text;
}

// One value as the meaning column tells it, read from its word (an answer's: from its slots).
std::string valueText(CallValueKind kind, std::uint64_t word, const sim::Slots& slots) {
    switch (kind) {
    case CallValueKind::Integer:
        return std::to_string(sim::integerIn(word));
    case CallValueKind::Milliseconds:
        return std::to_string(sim::integerIn(word)) + " ms";
    case CallValueKind::Float:
        return fixed(sim::floatIn(word), 3);
    case CallValueKind::Boolean:
        return sim::booleanIn(word) ? "true" : "false";
    case CallValueKind::Control:
        return sim::hexWord(word);
    case CallValueKind::NameHash:
        return std::string(sim::knownName(sim::lowHalf(word)).value_or(""));
    case CallValueKind::Position: {
        const sim::SlotPosition position = sim::positionIn(slots);
        return "x " + fixed(position.x, 3) + " y " + fixed(position.y, 3);
    }
    case CallValueKind::Text:
    case CallValueKind::TextHandle:
        break;
    }
    return "";
}

// A value with its label, as the catalogue says to show it; empty where it is not shown.
std::string shownValue(const Value& value, std::uint64_t word, const sim::Slots& slots) {
    if (value.shown == Shown::No) {
        return "";
    }
    const std::string text = valueText(value.kind, word, slots);
    return value.shown == Shown::Labelled ? std::string(value.label) + " " + text : text;
}

// The call's values as the plugin means them: the arguments shown, then ": " and the answer
// where there are both.
std::string meaning(const CallRecord& call, const sim::GameFunction& function) {
    std::string text;
    const std::span<const Value> arguments = function.arguments();
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string shown = shownValue(arguments[index], call.argument(index), call.served);
        text += (text.empty() || shown.empty() ? "" : " ") + shown;
    }
    const std::string answer =
        function.result ? shownValue(*function.result, call.served[0], call.served) : "";
    return text.empty() || answer.empty() ? text + answer : text + ": " + answer;
}

const char* phaseName(run::RunPhase phase) {
    switch (phase) {
    case run::RunPhase::Load:
        return "load";
    case run::RunPhase::Run:
        return "run";
    case run::RunPhase::Unload:
        return "unload";
    }
    return "";
}

// Gathers this many bytes of lines before handing them to the file.
constexpr std::size_t bufferBytes = std::size_t{1} << 16;

void appendLine(std::string& csv, const CallRecord& call, const char* phase) {
    csv += text::seconds(call.at);
    csv += ',';
    csv += phase;
    csv += ',';
    csv += sim::hookFunctionName(call.kind);
    if (call.kind == HookCallKind::ScriptWait) {
        csv += ",,," + std::to_string(call.value) + ",,,\n";
        return;
    }
    if (call.kind != HookCallKind::GameCall) {
        csv += ",,,,,,\n";
        return;
    }
    const sim::GameFunction* function = call.function();
    const bool failed = !call.failure.empty();
    csv += ',';
    csv += function == nullptr ? std::string("unknown") : std::string(function->name);
    csv += ',' + sim::hexWord(call.value) + ',' + argumentsText(call, function) + ',';
    csv += failed ? std::string() : resultText(call, function);
    csv += ',';
    csv += text::csvField(failed || function == nullptr ? std::string() : meaning(call, *function));
    csv += ',' + text::csvField(call.failure) + '\n';
}

} // namespace

// Absolute, as the run moves into its own folder before the file is opened.
TraceCsvWriter::TraceCsvWriter(const std::filesystem::path& file)
    : file_(std::filesystem::absolute(file)) {
    buffer_.reserve(bufferBytes + 1024);
}

void TraceCsvWriter::enterPhase(run::RunPhase phase) {
    phase_ = phase;
    if (phase != run::RunPhase::Load) {
        return;
    }
    files::clearWriteError();
    stream_.open(file_, std::ios::binary | std::ios::trunc);
    failure_ = stream_ ? std::error_code() : files::lastWriteError(file_);
    buffer_ = traceCsvHeader;
}

void TraceCsvWriter::read(const sim::CallRecord& call) {
    appendLine(buffer_, call, phaseName(phase_));
    if (buffer_.size() >= bufferBytes) {
        writeBuffer();
    }
}

void TraceCsvWriter::finish() {
    writeBuffer();
    // Closed also after a failure, so that what was written can be removed (Windows removes no
    // file that is open).
    files::clearWriteError();
    stream_.close();
    if (!failure_ && !stream_) {
        failure_ = files::lastWriteError(file_);
    }
    if (failure_) {
        throw std::filesystem::filesystem_error("cannot write", file_, failure_);
    }
}

void TraceCsvWriter::writeBuffer() {
    if (!failure_) {
        files::clearWriteError();
        stream_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        if (!stream_) {
            failure_ = files::lastWriteError(file_);
        }
    }
    buffer_.clear();
}

} // namespace tolvane::outputs

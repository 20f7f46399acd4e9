#include "TraceCsv.h"

#include "CsvText.h"
#include "NativeHashes.h"
#include "Natives.h"
#include "TextFormat.h"

#include <bit>
#include <cstdint>
#include <system_error>

namespace tolvane::simtool {

using text::fixed;
using text::seconds;

namespace {

namespace hash = native_hash;
using sim::HookCallKind;
using sim::TraceEntry;

float asFloat(std::uint64_t word) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(word));
}

std::int32_t asInt(std::uint64_t word) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(word));
}

std::string asBool(std::uint64_t word) {
    return static_cast<std::uint32_t>(word) != 0 ? "true" : "false";
}

bool isTextPointer(std::uint64_t native, std::size_t index) {
    return (native == hash::hashName && index == 0) ||
           (native == hash::makeLiteralText && index >= 1);
}

std::string argumentsText(const TraceEntry& entry) {
    std::string text;
    for (std::size_t index = 0; index < entry.arguments.size(); ++index) {
        text += (index == 0 ? "" : " ") + (isTextPointer(entry.value, index)
                                               ? std::string("text-pointer")
                                               : sim::hexWord(entry.arguments[index]));
    }
    return text;
}

enum class ResultShape { None, Word, Vector };

ResultShape resultShape(std::uint64_t native) {
    switch (native) {
    case hash::getEntityPosition:
    case hash::getTargetPoint:
        return ResultShape::Vector;
    case hash::setWindSpeed:
    case hash::setWindDirection:
    case hash::setTimerA:
    case hash::setTimerB:
    case hash::displayTextStep1:
    case hash::displayTextStep2:
    case hash::displayTextStep3:
        return ResultShape::None;
    default:
        return ResultShape::Word;
    }
}

std::string resultText(const TraceEntry& entry) {
    switch (resultShape(entry.value)) {
    case ResultShape::None:
        return "";
    case ResultShape::Word:
        return sim::hexWord(entry.served[0]);
    case ResultShape::Vector:
        return sim::hexWord(entry.served[0]) + " " + sim::hexWord(entry.served[1]) + " " +
               sim::hexWord(entry.served[2]);
    }
    return "";
}

// The call's values as the plugin means them.
std::string meaning(const TraceEntry& entry) {
    const auto argument = [&entry](std::size_t index) {
        return index < entry.arguments.size() ? entry.arguments[index] : std::uint64_t{0};
    };
    const std::uint64_t result = entry.served[0];
    switch (entry.value) {
    case hash::getPlayerCharacter:
        return "player " + std::to_string(asInt(result));
    case hash::getEntityPosition:
    case hash::getTargetPoint:
        return "x " + text::fixed(asFloat(entry.served[0]), 3) + " y " +
               text::fixed(asFloat(entry.served[1]), 3);
    case hash::isTargetPointSet:
    case hash::isMissionActive:
    case hash::isRadarHidden:
        return asBool(result);
    case hash::isControlJustPressed:
        return "pad " + std::to_string(asInt(argument(0))) + " control " +
               sim::hexWord(argument(1)) + ": " + asBool(result);
    case hash::getWindSpeed:
        return "speed " + text::fixed(asFloat(result), 3);
    case hash::setWindSpeed:
        return "speed " + text::fixed(asFloat(argument(0)), 3);
    case hash::setWindDirection:
        return "heading " + text::fixed(asFloat(argument(0)), 3);
    case hash::readTimerA:
    case hash::readTimerB:
        return std::to_string(asInt(result)) + " ms";
    case hash::setTimerA:
    case hash::setTimerB:
        return "to " + std::to_string(asInt(argument(0))) + " ms";
    case hash::hashName:
        return static_cast<std::uint32_t>(result) == sim::nameHash("INPUT_REVEAL_HUD")
                   ? "INPUT_REVEAL_HUD"
                   : "";
    default:
        return "";
    }
}

const char* phaseName(RunPhase phase) {
    switch (phase) {
    case RunPhase::Load:
        return "load";
    case RunPhase::Run:
        return "run";
    case RunPhase::Unload:
        return "unload";
    }
    return "";
}

// Gathers this many bytes of lines before handing them to the file.
constexpr std::size_t bufferBytes = std::size_t{1} << 16;

void appendLine(std::string& csv, const TraceEntry& entry, const char* phase) {
    csv += text::seconds(entry.at);
    csv += ',';
    csv += phase;
    csv += ',';
    csv += sim::hookFunctionName(entry.kind);
    if (entry.kind == HookCallKind::ScriptWait) {
        csv += ",,," + std::to_string(entry.value) + ",,,\n";
        return;
    }
    if (entry.kind != HookCallKind::NativeCall) {
        csv += ",,,,,,\n";
        return;
    }
    const sim::NativeInfo* native = sim::findNative(entry.value);
    const bool failed = !entry.failure.empty();
    csv += ',';
    csv += native == nullptr ? std::string("unknown") : std::string(native->name);
    csv += ',' + sim::hexWord(entry.value) + ',' + argumentsText(entry) + ',';
    csv += failed ? std::string() : resultText(entry);
    csv += ',';
    csv += text::csvField(failed ? std::string() : meaning(entry));
    csv += ',' + text::csvField(entry.failure) + '\n';
}

} // namespace

// Absolute, as the run moves into its own folder before the file is opened.
TraceCsvWriter::TraceCsvWriter(const std::filesystem::path& file)
    : file_(std::filesystem::absolute(file)) {
    buffer_.reserve(bufferBytes + 1024);
}

void TraceCsvWriter::enterPhase(RunPhase phase) {
    phase_ = phase;
    if (phase != RunPhase::Load) {
        return;
    }
    stream_.open(file_, std::ios::binary | std::ios::trunc);
    failed_ = !stream_;
    buffer_ = traceCsvHeader;
}

void TraceCsvWriter::read(const sim::TraceEntry& entry) {
    appendLine(buffer_, entry, phaseName(phase_));
    if (buffer_.size() >= bufferBytes) {
        writeBuffer();
    }
}

void TraceCsvWriter::finish() {
    writeBuffer();
    stream_.close();
    if (failed_ || !stream_) {
        throw std::filesystem::filesystem_error("cannot write", file_,
                                                std::make_error_code(std::errc::io_error));
    }
}

void TraceCsvWriter::writeBuffer() {
    if (!failed_) {
        stream_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        failed_ = !stream_;
    }
    buffer_.clear();
}

} // namespace tolvane::simtool

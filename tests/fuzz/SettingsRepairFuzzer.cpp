// Fuzz target: any bytes as Tolvane.ini, repaired by the settings checker. The repair must keep
// every byte of the lines it does not repair, the plugin's own reading must take the repaired
// file as meant, a second repair must change nothing, and the check by that reading must never
// have had to refuse a change.
#include "RepairCheck.h"
#include "SettingsCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tolvane::check;

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

[[noreturn]] void fail(const std::string& what, std::string_view file) {
    std::fprintf(stderr, "settings_repair_fuzzer: %s\n--- file (%zu bytes) ---\n", what.c_str(),
                 file.size());
    std::fwrite(file.data(), 1, file.size(), stderr);
    std::fprintf(stderr, "\n--- end ---\n");
    std::abort();
}

bool hasFileRepair(const RepairPlan& plan, FileRepair::Kind kind) {
    for (const FileRepair& repair : plan.fileRepairs) {
        if (repair.kind == kind) {
            return true;
        }
    }
    return false;
}

// The text before and from the first byte 0x1A, which the plugin never reads.
std::pair<std::string_view, std::string_view> untilEndOfText(std::string_view text) {
    const std::size_t stop = std::min(text.find('\x1A'), text.size());
    return {text.substr(0, stop), text.substr(stop)};
}

// The pieces of the text after each LF, each with its LF.
std::vector<std::string_view> piecesAfterLineFeeds(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t lineFeed = text.find('\n');
        if (lineFeed == std::string_view::npos) {
            pieces.push_back(text);
            return pieces;
        }
        pieces.push_back(text.substr(0, lineFeed + 1));
        text.remove_prefix(lineFeed + 1);
    }
}

std::string_view withoutLineEnd(std::string_view piece) {
    if (piece.ends_with('\n')) {
        piece.remove_suffix(1);
        if (piece.ends_with('\r')) {
            piece.remove_suffix(1);
        }
    }
    return piece;
}

// The plan's text is the file's bytes but for its file repairs: without UTF-8 marks at the
// start, and with a LF after carriage returns that end lines.
void checkMendedText(std::string_view bytes, const RepairPlan& plan) {
    if (hasFileRepair(plan, FileRepair::Kind::FromUtf16)) {
        return; // every byte is another; the text is the decoding's
    }
    std::string_view source = bytes;
    if (hasFileRepair(plan, FileRepair::Kind::ByteOrderMark)) {
        while (source.starts_with(utf8Mark)) {
            source.remove_prefix(utf8Mark.size());
        }
    }
    const std::string_view text = plan.text;
    const bool mended = hasFileRepair(plan, FileRepair::Kind::LoneCarriageReturns);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < source.size() || j < text.size()) {
        if (i < source.size() && j < text.size() && source[i] == text[j]) {
            ++i;
            ++j;
        } else if (mended && j > 0 && j < text.size() && text[j] == '\n' && text[j - 1] == '\r' &&
                   (i == source.size() || source[i] != '\n')) {
            ++j;
        } else {
            fail("the text to repair differs from the file at byte " + std::to_string(i), bytes);
        }
    }
}

// Every line of the plan's text that no applied change names is in the repaired file as it
// was, line end and all; a changed line is there as its new lines; the text after a byte 0x1A is
// as it was.
void checkUntouched(std::string_view bytes, const RepairPlan& plan, const std::string& repaired,
                    bool withNames) {
    const auto [oldHead, oldTail] = untilEndOfText(plan.text);
    const auto [newHead, newTail] = untilEndOfText(repaired);
    if (oldTail != newTail) {
        fail("the text after byte 0x1A changed", bytes);
    }
    const std::vector<std::string_view> before = piecesAfterLineFeeds(oldHead);
    const std::vector<std::string_view> after = piecesAfterLineFeeds(newHead);
    std::size_t next = 0;
    auto change = plan.changes.begin();
    for (std::size_t i = 0; i < before.size(); ++i) {
        while (change != plan.changes.end() && change->line < i + 1) {
            ++change;
        }
        const bool changed = change != plan.changes.end() && change->line == i + 1 &&
                             (withNames || !change->needsNames);
        if (!changed) {
            if (next >= after.size() || after[next] != before[i]) {
                fail("line " + std::to_string(i + 1) + " changed, which no repair names", bytes);
            }
            ++next;
            continue;
        }
        if (withoutLineEnd(before[i]) != change->oldLine) {
            fail("the old line of the change of line " + std::to_string(i + 1) + " is not the line",
                 bytes);
        }
        for (const std::string& line : change->newLines) {
            if (next >= after.size() || withoutLineEnd(after[next]) != line) {
                fail("line " + std::to_string(i + 1) + " is not repaired as its change says",
                     bytes);
            }
            ++next;
        }
    }
    if (next != after.size()) {
        fail("the repaired file has lines that come from no line", bytes);
    }
}

void checkPlan(std::string_view bytes, const SettingsReport& report) {
    const RepairPlan& plan = report.repair;
    for (const Unrepaired& left : plan.unrepaired) {
        if (left.why == Unrepairable::Unconfirmed) {
            fail("the plugin's reading refused a change of line " + std::to_string(left.line),
                 bytes);
        }
    }
    if (report.foreign && (!plan.changes.empty() || !plan.fileRepairs.empty())) {
        fail("a repair in a file that does not look like a Tolvane.ini", bytes);
    }
    if (plan.fileRepairs.empty() && plan.text != bytes) {
        fail("the text to repair is not the file, with no repair of the whole file", bytes);
    }
    checkMendedText(bytes, plan);
    for (const bool withNames : {false, true}) {
        const std::string repaired = repairedBytes(plan, withNames);
        checkUntouched(bytes, plan, repaired, withNames);
        if (!confirmRepair(plan, withNames).confirmed) {
            fail("the plugin's reading does not take the repaired file as meant", bytes);
        }
        const SettingsReport again = examineSettings(repaired);
        if (repairsAnything(again.repair, withNames)) {
            fail(std::string("a second repair changes the repaired file") +
                     (withNames ? " (with names)" : ""),
                 bytes);
        }
        for (const Finding& finding : again.findings) {
            if (finding.repair.kind == FindingRepair::Kind::Safe ||
                (withNames && finding.repair.kind == FindingRepair::Kind::WithNames)) {
                fail("the repaired file still has a finding a repair offers to repair: " +
                         finding.text,
                     bytes);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file{reinterpret_cast<const char*>(data), size};
    checkPlan(file, examineSettings(file));
    return 0;
}

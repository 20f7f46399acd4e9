// Tolvane.log read back: starts, the lines that belong to each, lines that are not the
// plugin's, any line end and any length, streamed in chunks of any size.
#include "PluginLog.h"

#include "BrokenDownTime.h"
#include "LogLine.h"
#include "SettingsLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>

using namespace tolvane;
using namespace tolvane::check;

namespace {

// The plugin's line of this message, stamped on that day of January 2027 at 9:05 and seconds.
std::string line(int day, int second, std::string_view message) {
    // Logs are composed with the plugin's own line writer, mixed with foreign or damaged lines,
    // and read back into a summary of the last start. Some tests go through readPluginLog with a
    // stream, while the chunk test drives PluginLogReader directly with feed and then finish.
    // Where two readings must agree, described turns each summary into text for comparison.
    return composeLogLine(brokenDown(2027, 1, day, 9, 5, second), message);
}

PluginLogSummary summed(const std::string& log) {
    std::istringstream in(log);
    bool failed = true;
    PluginLogSummary summary = readPluginLog(in, failed);
    EXPECT_FALSE(failed);
    return summary;
}

const std::string opening = "loading settings file: Tolvane.ini";
const std::string rejectedNumber = "cannot parse line: HintDuration=x, value is not a number.";
const std::string rejectedFormat =
    "cannot parse line: a=b=c, please make sure it is assembled of the correct format "
    "(<setting_name>=<settings_value>).";

// A log of three starts, the last with rejections and failures, and lines of other hands.
std::string threeStarts() {
    // The second start has no opening line: the message that the data file could not be loaded
    // begins it. The last line is stamped a day later, but no new start comes before it, so it
    // still belongs to the third.
    return line(1, 0, opening) + line(1, 0, "settings file loaded") +
           "a line the player wrote\r\n" +
           line(2, 0, "Unable to load from data file, please make sure it exists.") +
           line(2, 30, "Something wrong happened") + line(3, 0, opening) +
           line(3, 0, rejectedNumber) + line(3, 0, rejectedFormat) +
           line(3, 0, "settings file loaded") + "[3/1/2027 9:5:1] a stamp of the player's\r\n" +
           line(3, 10, "Something wrong happened") + line(3, 10, "No exception captured.") +
           line(3, 20, "Something wrong happened") + line(4, 40, "Something wrong happened");
}

// Everything the summary holds, to compare two.
std::string described(const PluginLogSummary& s) {
    std::ostringstream out;
    out << s.bytes << ' ' << s.starts << ' ' << s.pluginLines << ' ' << s.skippedLines;
    if (s.lastStart) {
        const PluginStart& start = *s.lastStart;
        out << " start " << start.stamp.day << ' ' << start.loaded << ' ' << start.rejected.count
            << ' ' << start.rejected.sum << ' ' << start.failures << ' ' << start.noException;
        for (const std::string& shown : start.shownRejected) {
            out << " [" << shown << ']';
        }
    }
    return out.str();
}

} // namespace

TEST(PluginLogTest, TellsTheLastStartAndWhatBelongsToIt) {
    const PluginLogSummary s = summed(threeStarts());
    // Two opening lines and one message about a missing data file make three starts.
    EXPECT_EQ(s.starts, 3u);
    // The player's unstamped line, and the one with a valid stamp but a message the plugin does
    // not write: a stamp alone does not make a line the plugin's.
    EXPECT_EQ(s.skippedLines, 2u);
    EXPECT_EQ(s.pluginLines, 12u);
    ASSERT_TRUE(s.lastStart.has_value());
    const PluginStart& start = *s.lastStart;
    EXPECT_EQ(start.stamp, (LogStamp{2027, 1, 3, 9, 5, 0}));
    EXPECT_EQ(start.settings, SettingsAtStart::Read);
    EXPECT_TRUE(start.loaded);
    // The opening line is passed along although it is no rejection; the digest has to ignore it to
    // equal that of the two rejections in the log.
    EXPECT_EQ(start.rejected, rejectedDigestOf({opening, rejectedNumber, rejectedFormat}));
    EXPECT_EQ(start.shownRejected, (std::vector<std::string>{rejectedNumber, rejectedFormat}));
    // The failure of the second start belongs to it, not to the last.
    EXPECT_EQ(start.failures, 3u);
    EXPECT_EQ(start.firstFailure, (LogStamp{2027, 1, 3, 9, 5, 10}));
    EXPECT_EQ(start.lastFailure, (LogStamp{2027, 1, 4, 9, 5, 40}));
    // This line is counted apart from failures, which stay at three.
    EXPECT_EQ(start.noException, 1u);
}

TEST(PluginLogTest, AStartWithoutSettingsAndALogWithoutStarts) {
    const PluginLogSummary missing =
        summed(line(1, 0, "Unable to load from data file, please make sure it exists."));
    ASSERT_TRUE(missing.lastStart.has_value());
    // The same message both begins a start and tells that it had no settings.
    EXPECT_EQ(missing.lastStart->settings, SettingsAtStart::Missing);
    EXPECT_FALSE(missing.lastStart->loaded);

    const PluginLogSummary none = summed(line(1, 0, "Something wrong happened") + "\r\n\r\n");
    EXPECT_EQ(none.starts, 0u);
    EXPECT_FALSE(none.lastStart.has_value());
    EXPECT_EQ(none.pluginLines, 1u); // a failure before any start belongs to none
    // The two empty lines count as skipped, not as nothing.
    EXPECT_EQ(none.skippedLines, 2u);
    EXPECT_EQ(summed("").bytes, 0u);
}

TEST(PluginLogTest, ReadsLineFeedsAsCarriageReturnsAndLineFeeds) {
    std::string lf = threeStarts();
    std::erase(lf, '\r');
    PluginLogSummary fromLf = summed(lf);
    PluginLogSummary fromCrLf = summed(threeStarts());
    // Without its carriage returns the log is shorter by one byte a line. described prints the
    // byte count first, so it is made equal before the rest is compared.
    fromLf.bytes = fromCrLf.bytes;
    EXPECT_EQ(described(fromLf), described(fromCrLf));
}

TEST(PluginLogTest, SkipsDamagedLinesAndALastLineCutShort) {
    // After the opening line come six lines to skip: a message with a trailing blank, one cut
    // short, a stamp without a message, a stamp without its bracket, three NUL bytes, and a
    // rejection that ends before its line does. The length 5 is needed because a string built from
    // that literal without it would stop at the first NUL and be empty.
    const std::string log =
        line(1, 0, opening) + line(1, 0, "settings file loaded ") + line(1, 0, "Something wrong") +
        "[1/1/2027 9:5:0] \r\n" + "[1/1/2027 9:5:0 Something wrong happened\r\n" +
        std::string("\0\0\0\r\n", 5) + "[1/1/2027 9:5:0] cannot parse line: HintDura";
    const PluginLogSummary s = summed(log);
    EXPECT_EQ(s.starts, 1u);
    EXPECT_EQ(s.pluginLines, 1u);
    EXPECT_EQ(s.skippedLines, 6u);
    EXPECT_EQ(s.lastStart->rejected.count, 0u);
    EXPECT_EQ(s.lastStart->failures, 0u);
}

TEST(PluginLogTest, TakesARejectionCutAtANulByteAsTheLogKeepsIt) {
    // A UTF-16 file's lines hold NUL bytes: the log keeps each message up to the first.
    const std::string today = std::string(rejectedLineOpening) + "\xFF\xFE" + std::string(1, '\0') +
                              "E" + std::string(numberRejectionEnding);
    // The logged message ends right after the two bytes FF FE, with neither the NUL nor the usual
    // ending. The digest of the full message still has to match, so it too must stop at the first
    // NUL.
    const PluginLogSummary s =
        summed(line(1, 0, opening) + line(1, 0, std::string(rejectedLineOpening) + "\xFF\xFE"));
    EXPECT_EQ(s.lastStart->rejected, rejectedDigestOf({today}));
}

TEST(PluginLogTest, GivesTheSameSummaryWhateverTheChunksItArrivesIn) {
    // Lone carriage returns, one before a CR LF, and a last line without a line end.
    const std::string log =
        threeStarts() + "\r" + line(5, 0, opening) + "\r\r\n" + line(5, 1, rejectedNumber) + "x\r";
    const std::string whole = described(summed(log));
    // Chunks of one byte split every CR LF between two calls, and the longer ones move the cuts
    // across stamps and messages, so state carried from one feed to the next is tested at many
    // places.
    for (std::size_t chunk = 1; chunk <= 67; ++chunk) {
        SCOPED_TRACE(chunk);
        PluginLogReader reader;
        for (std::size_t at = 0; at < log.size(); at += chunk) {
            // substr stops at the end of the log, so the last chunk may be shorter than the
            // others.
            reader.feed(std::string_view(log).substr(at, chunk));
        }
        // finish comes after the last feed: until then the reader cannot know that an unended last
        // line is complete.
        EXPECT_EQ(described(reader.finish()), whole);
    }
}

TEST(PluginLogTest, ARejectedLineOfTenMegabytesIsOneRejection) {
    const std::string settingsLine = "HintDuration=" + std::string(10 * 1024 * 1024, '7') + "x";
    const std::string message =
        std::string(rejectedLineOpening) + settingsLine + std::string(numberRejectionEnding);
    const PluginLogSummary s =
        summed(line(1, 0, opening) + line(1, 0, message) + line(1, 0, "settings file loaded"));
    EXPECT_EQ(s.skippedLines, 0u);
    ASSERT_TRUE(s.lastStart.has_value());
    // The digest covers the whole message, although what is kept to be shown is under 2048 bytes.
    // A digest taken from the kept part would not match.
    EXPECT_EQ(s.lastStart->rejected, rejectedDigestOf({message}));
    EXPECT_TRUE(s.lastStart->loaded);
    // Only its beginning is kept to be shown.
    ASSERT_EQ(s.lastStart->shownRejected.size(), 1u);
    EXPECT_LT(s.lastStart->shownRejected[0].size(), 2048u);
    EXPECT_TRUE(message.starts_with(s.lastStart->shownRejected[0]));
}

TEST(PluginLogTest, AFiftyMegabyteLogStreamsThrough) {
    // Made as it is read, so that the test holds none of it: a start and its lines, again and
    // again, then a last start with one failure.
    class Repeated : public std::streambuf {
      public:
        Repeated(std::string unit, std::size_t times, std::string last)
            : unit_(std::move(unit)), times_(times), last_(std::move(last)) {}

      protected:
        // The stream calls this when its buffer is used up. It hands out the same unit until
        // times_ reaches zero, then last_ once, then end of file. The strings must not be empty,
        // as front() is returned as the next character.
        int_type underflow() override {
            if (times_ == 0 && last_.empty()) {
                return traits_type::eof();
            }
            if (times_ > 0) {
                --times_;
            } else {
                unit_ = std::move(last_);
                // A moved-from string may hold anything, so it is cleared explicitly: the
                // end-of-file test above relies on last_ being empty.
                last_.clear();
            }
            // Points the stream back at the beginning of unit_, which is how one copy in memory
            // serves for every repetition.
            setg(unit_.data(), unit_.data(), unit_.data() + unit_.size());
            return traits_type::to_int_type(unit_.front());
        }

      private:
        std::string unit_;
        std::size_t times_;
        std::string last_;
    };
    const std::string unit = line(1, 0, opening) + line(1, 0, rejectedNumber) +
                             line(1, 0, "settings file loaded") +
                             line(1, 1, "Something wrong happened") + "a player's note\r\n";
    // The division rounds down, so one more repetition brings the log to at least 50 MiB.
    const std::size_t times = 50 * 1024 * 1024 / unit.size() + 1;
    Repeated repeated(unit, times, line(2, 0, opening) + line(2, 9, "Something wrong happened"));
    std::istream in(&repeated);
    bool failed = true;
    const PluginLogSummary s = readPluginLog(in, failed);
    EXPECT_FALSE(failed);
    EXPECT_GE(s.bytes, 50u * 1024 * 1024);
    // One start for each repetition and one from the closing lines.
    EXPECT_EQ(s.starts, times + 1);
    // The player's note is the one foreign line in each repetition.
    EXPECT_EQ(s.skippedLines, times);
    ASSERT_TRUE(s.lastStart.has_value());
    EXPECT_EQ(s.lastStart->stamp.day, 2);
    EXPECT_EQ(s.lastStart->failures, 1u);
    // Every earlier start had a rejection and a failure, so a count of zero here and of one above
    // shows that a new start begins its counts afresh.
    EXPECT_EQ(s.lastStart->rejected.count, 0u);
}

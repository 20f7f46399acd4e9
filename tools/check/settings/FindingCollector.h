#pragma once
// The findings of a report as they are found, in order: those a report shows (the first few of
// each topic, ReportLimits.h) kept whole, the rest only counted, so that a file of a million
// findings is told without a million sentences.

#include "Findings.h"
#include "ReportLimits.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::check {

class FindingCollector {
  public:
    // From now on the findings are about the text a UTF-16 file holds, as it would be once
    // re-saved, each told as `told` words it (onceResaved).
    void aboutResavedText(std::string (*told)(std::string_view)) {
        about_ = Finding::About::ResavedText;
        told_ = told;
    }

    // Adds the finding (whose text is left empty); its text, makeText(), is made only when a
    // report shows it. Where it is kept, when it is.
    template <typename MakeText>
    std::optional<std::size_t> add(Finding finding, MakeText&& makeText) {
        finding.about = about_;
        std::size_t& seen = seen_[finding.topic];
        if (++seen > shownPerTopic) {
            ++unshown_.byTopic[finding.topic];
            countFinding(finding, unshown_.counts);
            return std::nullopt;
        }
        finding.text = told(std::forward<MakeText>(makeText)());
        findings_.push_back(std::move(finding));
        return findings_.size() - 1;
    }

    // Gives the finding kept at `index` its text, for one whose words wait for a later line.
    void tell(std::size_t index, std::string text) {
        findings_[index].text = told(std::move(text));
    }

    // The findings a report shows, in the order they were added.
    std::vector<Finding> takeFindings() { return std::move(findings_); }

    // Those it leaves out.
    const UnshownFindings& unshown() const { return unshown_; }

  private:
    std::string told(std::string text) const { return told_ == nullptr ? text : told_(text); }

    Finding::About about_ = Finding::About::File;
    std::string (*told_)(std::string_view) = nullptr;
    std::map<Finding::Topic, std::size_t> seen_;
    std::vector<Finding> findings_;
    UnshownFindings unshown_;
};

} // namespace tolvane::check

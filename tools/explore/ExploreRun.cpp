#include "ExploreRun.h"

#include "Generator.h"
#include "PropertyCheck.h"
#include "Random.h"
#include "SimRun.h"

#include <optional>

namespace tolvane::explore {

namespace {

// The property check as a reader of the run: made when the run's world is, as it looks at what
// the game shows while the calls come in.
class CheckingReader final : public run::RunReader {
  public:
    explicit CheckingReader(const sim::Scenario& scenario) : scenario_(scenario) {}
    void enterWorld(const sim::GameWorld& world) override {
        check_.emplace(scenario_, world.shownTexts());
    }
    void read(const sim::CallRecord& entry) override { check_->read(entry); }
    void enterPhase(run::RunPhase phase) override { check_->enterPhase(phase); }
    void endScript(const run::ScriptEnd& end) override { check_->endScript(end); }
    PropertyResults results(const run::RunRecord& record) const { return check_->results(record); }

  private:
    const sim::Scenario& scenario_;
    std::optional<restatement::PropertyCheck> check_;
};

} // namespace

PropertyResults exploreScenario(const sim::Scenario& scenario,
                                const std::filesystem::path& directory) {
    CheckingReader check(scenario);
    run::RunPlan plan;
    plan.readers = {&check};
    const auto plugin = run::linkedPlugin();
    return check.results(run::runPlugin(scenario, plan, *plugin, directory));
}

RunSummary exploreRun(std::uint64_t seed, std::uint64_t index,
                      const std::filesystem::path& directory) {
    const PropertyResults results =
        exploreScenario(generateScenario(runSeed(seed, index)), directory);
    return {index, results.endedAt, !results.violations.empty(), results.seen};
}

} // namespace tolvane::explore

#pragma once
// trace.csv: every hook call of a run, one a line, for modders who want to see exactly what
// the plugin asked of the game and what it got back. Written as the run goes, so a run of any
// length needs no more memory than a short one.

#include "CallRecord.h"
#include "SimRun.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace tolvane::outputs {

// The columns; the phase is load, run or unload.
inline constexpr std::string_view traceCsvHeader =
    "time_s,phase,call,function,hash,arguments,result,meaning,failure\n";

// Writes the calls of a run into a file as CSV under traceCsvHeader. Text pointers handed to
// the game are written as "text-pointer", and the addresses of the module and the keyboard
// handler not at all: they change from run to run and from build to build, the rest of the file
// does not.
class TraceCsvWriter : public run::RunReader {
  public:
    // Writes to `file`, a path taken as it means now. Throws std::filesystem::filesystem_error
    // when it cannot be made absolute.
    explicit TraceCsvWriter(const std::filesystem::path& file);

    // On loading, replaces the file with the header; the calls read from now on are in `phase`.
    void enterPhase(run::RunPhase phase) override;
    // Adds the call's line.
    void read(const sim::CallRecord& call) override;
    // Writes out what is gathered and closes the file. Throws std::filesystem::filesystem_error,
    // with the system's reason, when any of it could not be written.
    void finish();

    // Why the file could not be written so far (a full disk: no_space_on_device), or nothing;
    // what was gathered since is dropped, so a run whose trace fails can be ended early.
    std::error_code failure() const { return failure_; }

    const std::filesystem::path& file() const { return file_; }

  private:
    void writeBuffer();

    std::filesystem::path file_;
    std::ofstream stream_;
    std::string buffer_;
    run::RunPhase phase_ = run::RunPhase::Load;
    std::error_code failure_;
};

} // namespace tolvane::outputs

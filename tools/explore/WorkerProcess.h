#pragma once
// Another copy of this program, started with arguments of ours, whose standard output we read
// line by line through a pipe. The plugin and the host are process-wide, so runs side by side
// need processes of their own.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::explore {

class WorkerProcess {
  public:
    // Starts `program` with `arguments` (passed as they are, each one word), its standard output
    // piped to us. Throws std::runtime_error when it cannot be started.
    WorkerProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    // Closes the pipe and waits for the worker to end; one still writing ends at its next line.
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    // The next line the worker wrote, without its line end; none at the end of its output.
    std::optional<std::string> readLine();
    // Closes the pipe, waits for the worker to end and returns its exit code (0: it ended well;
    // anything else: it failed, or was ended by the closed pipe; on Linux 128 plus the signal
    // that ended it, as a shell reports it).
    int finish();

  private:
    std::FILE* pipe_ = nullptr;
};

} // namespace tolvane::explore

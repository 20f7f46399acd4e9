// Elsewhere than on Windows a plugin DLL cannot be loaded: the plugin is linked in instead.
#include "PluginLoader.h"

namespace tolvane::sim {
namespace {

class Unsupported : public PluginLoader {
  public:
    explicit Unsupported(std::filesystem::path file) : file_(std::move(file)) {}
    PluginLoad load() override {
        return {0, "cannot load " + file_.string() +
                       ": a plugin DLL runs only in the Windows build (tolvane-sim.exe)"};
    }
    void unload() override {}

  private:
    std::filesystem::path file_;
};

} // namespace

std::unique_ptr<PluginLoader> pluginLibrary(const std::filesystem::path& file) {
    return std::make_unique<Unsupported>(file);
}

} // namespace tolvane::sim

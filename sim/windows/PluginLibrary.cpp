// A plugin DLL in the simulator: the stand-in ScriptHookRDR2.dll beside this program is loaded
// first and connected to this program's host, so the plugin's imports of the hook resolve to it;
// then the plugin is loaded (its library entry registers with the host) and, before any frame
// runs its script, its clock imports are pointed at the virtual clocks.
#include "PluginLoader.h"

#include "ClockImports.h"
#include "HookTable.h"
#include "ImportTable.h"
#include "ProgramFile.h"
#include "ScriptHook.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tolvane::sim {
namespace {

std::string systemMessage(DWORD code) {
    std::array<char, 512> text{};
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       text.data(), static_cast<DWORD>(text.size()), nullptr);
    std::string message(text.data(), length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

// Loads the stand-in hook from this program's folder, once, and connects it to the host.
std::string connectStandInHook() {
    static HMODULE standIn = nullptr;
    if (standIn != nullptr) {
        return {};
    }
    const std::filesystem::path file = sim::programFolder() / "ScriptHookRDR2.dll";
    HMODULE loaded = LoadLibraryW(file.wstring().c_str());
    if (loaded == nullptr) {
        return "cannot load the stand-in hook " + file.string() + ": " +
               systemMessage(GetLastError());
    }
    // Through void (*)(), the one cast between function pointer types the compiler allows as is.
    const auto connect = reinterpret_cast<ConnectHookFunction*>(
        reinterpret_cast<void (*)()>(GetProcAddress(loaded, connectHookName)));
    if (connect == nullptr) {
        FreeLibrary(loaded);
        return file.string() + " is not the stand-in hook: it has no " + connectHookName;
    }
    static const HookTable table{&scriptRegister,
                                 &scriptUnregister,
                                 &scriptWait,
                                 &keyboardHandlerRegister,
                                 &keyboardHandlerUnregister,
                                 &nativeInit,
                                 &nativePush64,
                                 &nativeCall};
    connect(&table);
    standIn = loaded;
    return {};
}

// Points the module's clock imports at the virtual clocks; names a clock it found no import of.
std::string redirectClocks(HMODULE module) {
    std::vector<std::string_view> redirected;
    for (const ClockImport& clock : clockImports()) {
        if (redirectImport(module, clock.library, clock.function, clock.replacement) > 0) {
            redirected.push_back(clock.clock);
        }
    }
    for (const std::string_view clock : clockNames) {
        if (std::find(redirected.begin(), redirected.end(), clock) == redirected.end()) {
            return "it imports none of the functions known to read the " + std::string(clock) +
                   ", so it would not run on virtual time";
        }
    }
    return {};
}

class PluginLibrary : public PluginLoader {
  public:
    explicit PluginLibrary(std::filesystem::path file) : file_(std::move(file)) {}
    ~PluginLibrary() override { unload(); }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    PluginLoad load() override {
        if (const std::string error = connectStandInHook(); !error.empty()) {
            return {0, error};
        }
        module_ = LoadLibraryW(file_.wstring().c_str());
        if (module_ == nullptr) {
            return {0, "cannot load " + file_.string() + ": " + systemMessage(GetLastError())};
        }
        if (const std::string error = redirectClocks(module_); !error.empty()) {
            unload();
            return {0, "cannot run " + file_.string() + ": " + error};
        }
        return {reinterpret_cast<std::uintptr_t>(module_), {}};
    }

    void unload() override {
        if (module_ != nullptr) {
            FreeLibrary(module_);
            module_ = nullptr;
        }
    }

  private:
    std::filesystem::path file_;
    HMODULE module_ = nullptr;
};

} // namespace

std::unique_ptr<PluginLoader> pluginLibrary(const std::filesystem::path& file) {
    return std::make_unique<PluginLibrary>(file);
}

} // namespace tolvane::sim

/*
 * Walks the import directory of a module already mapped into this process and overwrites the
 * address slots of one named function. Only that module's calls through those slots change; other
 * modules, and addresses it has already copied elsewhere, keep the old target.
 */
#include "ImportTable.h"

#include <cstdint>
#include <cstring>

namespace tolvane::sim {
namespace {

// Comparing lengths first keeps a mere prefix from matching, and `wanted` needs no terminating
// zero.
bool sameName(const char* name, std::string_view wanted) {
    return std::strlen(name) == wanted.size() && _strnicmp(name, wanted.data(), wanted.size()) == 0;
}

// The page holding the slot may be read-only once the module is loaded, so it is made writable for
// the store and then given its former protection back.
void overwrite(ULONGLONG& slot, const void* replacement) {
    DWORD previous = 0;
    VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &previous);
    slot = reinterpret_cast<ULONGLONG>(replacement);
    VirtualProtect(&slot, sizeof slot, previous, &previous);
}

} // namespace

int redirectImport(HMODULE module, std::string_view library, std::string_view function,
                   const void* replacement) {
    // A module handle is the image's base address, and the offsets in its headers are relative to
    // it.
    auto* const base = reinterpret_cast<std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return 0;
    }
    int rewritten = 0;
    for (auto* descriptor =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        // The names live in the original thunks; the slots the code calls through are the first.
        if (descriptor->OriginalFirstThunk == 0 ||
            !sameName(reinterpret_cast<const char*>(base + descriptor->Name), library)) {
            continue;
        }
        const auto* names =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        // Both arrays run in parallel, entry for entry, so they must advance together, even past a
        // skipped import.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name record to follow.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (reinterpret_cast<const char*>(byName->Name) == function) {
                overwrite(slots->u1.Function, replacement);
                ++rewritten;
            }
        }
    }
    return rewritten;
}

} // namespace tolvane::sim

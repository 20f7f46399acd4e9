#pragma once
// Text for the CSV files the simulator's tools write: one quoting rule and one name for each
// hook call, shared by every writer.

#include "StandInHost.h"

#include <string>
#include <string_view>

namespace tolvane::sim {

// A CSV field, in double quotes (doubled inside) when it holds a comma, a quote or a line break.
inline std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char character : text) {
        quoted += character;
        if (character == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// The hook function that made a call of this kind.
inline std::string hookFunctionName(HookCallKind kind) {
    switch (kind) {
    case HookCallKind::ScriptRegister:
        return "scriptRegister";
    case HookCallKind::ScriptUnregister:
        return "scriptUnregister";
    case HookCallKind::ScriptWait:
        return "scriptWait";
    case HookCallKind::KeyboardHandlerRegister:
        return "keyboardHandlerRegister";
    case HookCallKind::KeyboardHandlerUnregister:
        return "keyboardHandlerUnregister";
    case HookCallKind::GameCall:
        break;
    }
    return "nativeCall";
}

} // namespace tolvane::sim

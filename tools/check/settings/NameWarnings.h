#pragma once
// What the checker says about a name that the plugin stores but nothing reads as written.

#include <string>
#include <string_view>

namespace tolvane::check {

// The setting a name most likely means: without a byte-order mark before it, blanks around it
// and a "#" before it.
std::string_view meantName(std::string_view name);

// Why nothing reads the name, and the built-in setting it likely means.
std::string unreadNameWarning(std::string_view name);

// That the built-in setting of this name is stored but read by nothing.
std::string storedOnlyWarning(std::string_view name);

} // namespace tolvane::check

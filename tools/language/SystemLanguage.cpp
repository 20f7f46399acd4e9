/*
 * Asks the operating system for its language setting and leaves the choice among the supported
 * languages to LanguageChoice; which systemLanguage() is built depends on the platform.
 */
#include "SystemLanguage.h"

#include "LanguageChoice.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <string_view>
#endif

namespace tolvane::language {

#ifdef _WIN32

Language systemLanguage() {
    return languageOfWindows(GetUserDefaultUILanguage());
}

#else

namespace {

// The variable's value, empty when it is unset.
std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // A string_view must not be built from a null pointer. The view points at the environment's
    // own text and copies nothing.
    return value == nullptr ? std::string_view() : std::string_view(value);
}

} // namespace

Language systemLanguage() {
    return languageOfEnvironment({.language = environmentValue("LANGUAGE"),
                                  .lcAll = environmentValue("LC_ALL"),
                                  .lcMessages = environmentValue("LC_MESSAGES"),
                                  .lang = environmentValue("LANG")});
}

#endif

} // namespace tolvane::language

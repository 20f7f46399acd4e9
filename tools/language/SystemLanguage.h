#pragma once
// The language the player's system asks programs to speak.

#include "Language.h"

namespace tolvane::language {

// The system's language for the checker's messages: on Windows the user's display language
// (GetUserDefaultUILanguage), elsewhere the environment as gettext reads it (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG); English when it is none the checker speaks.
Language systemLanguage();

} // namespace tolvane::language

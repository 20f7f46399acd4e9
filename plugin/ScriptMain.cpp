/*
 * Hands the script's whole run to the controller and keeps no state.
 */
#include "ScriptMain.h"

#include "WindHintController.h"

namespace tolvane {

void ScriptMain() {
    WindHintController();
}

} // namespace tolvane

# Runs tolvane-check on a settings file with a report page and checks the language its
# <html lang> names.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  INI=settings file  WORK=scratch dir
#    ARGUMENTS=a|b (may be empty: before the page's and the file's)  EXPECTED=language code
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${INI} ${WORK}/Tolvane.ini)
file(WRITE ${WORK}.stdin "\n")
execute_process(
    COMMAND ${emulator} ${PROGRAM} ${arguments} --html page.html Tolvane.ini
    WORKING_DIRECTORY ${WORK}
    INPUT_FILE ${WORK}.stdin
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE code)
tolvane_show_wine_report()
if(NOT EXISTS ${WORK}/page.html)
    message(FATAL_ERROR "no page written (exit code ${code}):\n${output}")
endif()
file(READ ${WORK}/page.html head LIMIT 80)
if(NOT head MATCHES "^<!DOCTYPE html>\n<html lang=\"${EXPECTED}\">\n")
    message(FATAL_ERROR "the page is not marked as language ${EXPECTED}:\n${head}")
endif()

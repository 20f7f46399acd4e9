# Prints a scenario as tolvane-sim understood it, reads the print back and prints it again: the
# two prints must be the same text, and the first must hold every field.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  SCENARIO=file  WORK=dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${SCENARIO} NAME)
execute_process(COMMAND ${emulator} ${PROGRAM} ${SCENARIO} --print-scenario
    OUTPUT_FILE ${WORK}/${name} RESULT_VARIABLE code)
tolvane_show_wine_report()
if(NOT code EQUAL 0)
    message(FATAL_ERROR "printing ${SCENARIO}: exit code ${code}")
endif()
execute_process(COMMAND ${emulator} ${PROGRAM} ${WORK}/${name} --print-scenario
    OUTPUT_VARIABLE again RESULT_VARIABLE code)
tolvane_show_wine_report()
file(READ ${WORK}/${name} first)
if(NOT code EQUAL 0 OR NOT first STREQUAL again)
    message(FATAL_ERROR "the print of ${SCENARIO} (exit code ${code}) prints otherwise:\n"
                        "${first}\n---\n${again}")
endif()
foreach(field duration start frameLength windSpeed windDirection player route walkingSpeed
        targets missions radarVisible revealHudPresses keyEvents settings faults windChanges
        frameChanges jumps)
    if(NOT first MATCHES "\n  \"${field}\": ")
        message(FATAL_ERROR "the print of ${SCENARIO} has no field ${field}:\n${first}")
    endif()
endforeach()

# tolvane-check --fix on a read-only settings file: it says so, exits 5, and leaves the file as it
# was, with no backup or temporary file beside it.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  INI=a settings file with mistakes  WORK=scratch dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${INI} ${WORK}/Tolvane.ini)
file(CHMOD ${WORK}/Tolvane.ini PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
execute_process(
    COMMAND ${emulator} ${PROGRAM} --fix Tolvane.ini
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE code)
tolvane_show_wine_report()
file(CHMOD ${WORK}/Tolvane.ini PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(NOT code EQUAL 5)
    message(FATAL_ERROR "--fix on a read-only file exited with ${code}:\n${output}${errors}")
endif()
if(NOT errors MATCHES "read-only")
    message(FATAL_ERROR "--fix on a read-only file did not say it is read-only:\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${INI} ${WORK}/Tolvane.ini
    RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "--fix changed a read-only file")
endif()
file(GLOB left RELATIVE ${WORK} ${WORK}/*)
list(REMOVE_ITEM left Tolvane.ini)
if(left)
    message(FATAL_ERROR "--fix on a read-only file left files behind: ${left}")
endif()

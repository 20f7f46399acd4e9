# Runs the shipped tolvane-check.exe without arguments from another folder, as a double-click
# runs it in a player's game folder that holds the unpacked release and the script hook: it
# must check its own folder, find everything in place and the shipped settings clean, and
# write its report page there.
# -D EMULATOR=wine-run;prefix -D UNPACKED=dir -D WORK=dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game ${WORK}/elsewhere)
file(COPY ${UNPACKED}/ DESTINATION ${WORK}/game)
# Any 64-bit DLL stands for the script hook here: the check reads only its headers.
file(COPY_FILE ${WORK}/game/Tolvane.asi ${WORK}/game/ScriptHookRDR2.dll)

execute_process(
    COMMAND ${EMULATOR} ${WORK}/game/tolvane-check.exe
    WORKING_DIRECTORY ${WORK}/elsewhere
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
tolvane_show_wine_report()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tolvane-check.exe ended with ${status}:\n${output}${errors}")
endif()
if(NOT output MATCHES "All is well: Tolvane is installed and reads Tolvane.ini as written.")
    message(FATAL_ERROR "tolvane-check.exe gave no verdict of a good installation:\n${output}")
endif()
if(NOT EXISTS ${WORK}/game/Tolvane-check.html)
    message(FATAL_ERROR "no report page in the game folder")
endif()
file(GLOB stray ${WORK}/elsewhere/*)
if(stray)
    message(FATAL_ERROR "the check wrote into the current directory: ${stray}")
endif()
message(STATUS "the shipped checker finds the shipped installation in order")

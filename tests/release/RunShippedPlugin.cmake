# Runs the shipped Tolvane.asi with the shipped Tolvane.ini in tolvane-sim.exe --plugin, as a
# player's game folder would hold them, and checks that the plugin's log shows the file read
# without a rejected line.
# -D EMULATOR=wine-run;prefix -D SIM=tolvane-sim.exe -D UNPACKED=dir -D SCENARIO=file -D WORK=dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
file(COPY ${UNPACKED}/Tolvane.asi ${UNPACKED}/Tolvane.ini DESTINATION ${WORK}/game)

execute_process(
    COMMAND ${EMULATOR} ${SIM} ${SCENARIO} --plugin ${WORK}/game/Tolvane.asi
            --settings ${WORK}/game/Tolvane.ini --out ${WORK}/run --quiet
    RESULT_VARIABLE status)
tolvane_show_wine_report()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tolvane-sim ended with ${status}")
endif()

file(READ ${WORK}/run/Tolvane.log log)
string(REGEX REPLACE "\\[[0-9/ :]+\\] " "" messages "${log}")
string(REPLACE "\r" "" messages "${messages}") # line ends are checked by the end-to-end tests
set(expected "loading settings file: Tolvane.ini\nsettings file loaded\n")
if(NOT messages STREQUAL expected)
    message(FATAL_ERROR "the plugin logged, stamps aside:\n${messages}\nexpected:\n${expected}")
endif()
message(STATUS "the shipped settings load without a rejected line")

# Runs tolvane-check on one case of cases/ and compares what it did with NAME.expected, byte
# for byte (file(READ) and captured output would turn CR LF into LF, so files are compared).
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  CASES=dir  CASE=name  WORK=scratch dir
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(player_log "[1/1/2027 9:5:3] a line of the player's own log\r\n")
set(expected ${CASES}/${CASE}.expected)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${CASES}/${CASE}.ini)
    file(COPY_FILE ${CASES}/${CASE}.ini ${WORK}/Tolvane.ini)
endif()
file(WRITE ${WORK}/Tolvane.log "${player_log}")

set(arguments Tolvane.ini)
if(EXISTS ${CASES}/${CASE}.args)
    file(STRINGS ${CASES}/${CASE}.args arguments)
endif()

execute_process(
    COMMAND ${emulator} ${PROGRAM} ${arguments}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_FILE ${WORK}.stdout
    ERROR_FILE ${WORK}.stderr
    RESULT_VARIABLE code)

# What the program did, in the form of the expected file: its standard output, then its
# standard error when there is any, then its exit code.
set(parts ${WORK}.stdout)
file(SIZE ${WORK}.stderr error_size)
if(error_size GREATER 0)
    file(WRITE ${WORK}.stderr-head "-- standard error\n")
    list(APPEND parts ${WORK}.stderr-head ${WORK}.stderr)
endif()
file(WRITE ${WORK}.exit-code "-- exit code ${code}\n")
list(APPEND parts ${WORK}.exit-code)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${WORK}.actual)

if(DEFINED ENV{TOLVANE_UPDATE_EXPECTED})
    file(COPY_FILE ${WORK}.actual ${expected})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.actual ${expected}
    RESULT_VARIABLE differs)
if(differs)
    file(READ ${WORK}.actual shown)
    message(FATAL_ERROR "tolvane-check did otherwise than ${CASE}.expected says; it gave "
                        "(exactly in ${WORK}.actual):\n${shown}")
endif()

file(READ ${WORK}/Tolvane.log log_after HEX)
string(HEX "${player_log}" log_before)
if(NOT log_after STREQUAL log_before)
    message(FATAL_ERROR "the player's Tolvane.log was changed")
endif()
file(GLOB left RELATIVE ${WORK} ${WORK}/*)
list(REMOVE_ITEM left Tolvane.ini Tolvane.log)
if(left)
    message(FATAL_ERROR "the check left files behind: ${left}")
endif()

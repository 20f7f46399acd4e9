# Runs a program and checks its exit code and, optionally, that its standard error and its
# standard output match.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  ARGS=a|b  CODE=n  [STDERR=regex]  [STDOUT=regex]
#    WORK=dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${emulator} ${PROGRAM} ${arguments}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE code)
tolvane_show_wine_report()
if(NOT code STREQUAL CODE)
    message(FATAL_ERROR "exit code ${code}, expected ${CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error does not match '${STDERR}':\n${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
    message(FATAL_ERROR "standard output does not match '${STDOUT}':\n${out}")
endif()

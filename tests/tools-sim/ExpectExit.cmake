# Runs a program and checks its exit code and, optionally, that its standard error matches.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  ARGS=a|b  CODE=n  [STDERR=regex]  WORK=dir
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${emulator} ${PROGRAM} ${arguments}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE code)
if(NOT code STREQUAL CODE)
    message(FATAL_ERROR "exit code ${code}, expected ${CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error does not match '${STDERR}':\n${err}")
endif()

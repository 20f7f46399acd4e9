# A run with --no-trace into a folder that holds an earlier run's trace.csv: it leaves no
# trace.csv behind, says nothing of one, and writes every other file as a run with the trace.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  WORK=dir  WITH_TRACE=dir of a run with the trace
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/trace.csv "an earlier run's trace\n")
execute_process(
    COMMAND ${emulator} ${PROGRAM} --quiet --no-trace --out ${WORK}
    OUTPUT_VARIABLE out
    RESULT_VARIABLE code)
tolvane_show_wine_report()
if(NOT code STREQUAL 0)
    message(FATAL_ERROR "exit code ${code}\n${out}")
endif()
if(EXISTS ${WORK}/trace.csv)
    message(FATAL_ERROR "--no-trace left a trace.csv")
endif()
if(out MATCHES "Trace:")
    message(FATAL_ERROR "the summary names a trace that was not written:\n${out}")
endif()
foreach(name Tolvane.ini Tolvane.log timeline.csv wind.svg shown.csv lifecycle.csv errors.csv)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${WITH_TRACE}/${name}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${name} differs from the run with the trace")
    endif()
endforeach()

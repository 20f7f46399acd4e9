# Runs one exploration with --jobs 1 and again with --jobs 2 and requires the same exit code and
# the same output, apart from the number of jobs and the time the runs took; a clean exploration
# must leave nothing in its output folder (a failing one, only its scenarios).
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  ARGS=a|b  WORK=dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
foreach(jobs 1 2)
    file(REMOVE_RECURSE ${WORK}/jobs-${jobs})
    execute_process(
        COMMAND ${emulator} ${PROGRAM} explore ${arguments} --jobs ${jobs} --out ${WORK}/jobs-${jobs}
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err
        RESULT_VARIABLE code)
    tolvane_show_wine_report()
    string(REGEX REPLACE ", [0-9]+ jobs?\n" "\n" out "${out}")
    string(REGEX REPLACE " in [0-9.]+ s \\([^)]*\\)" "" out "${out}")
    set(out_${jobs} "${out}")
    set(code_${jobs} "${code}")
    if(NOT err STREQUAL "")
        message(FATAL_ERROR "--jobs ${jobs} wrote to standard error:\n${err}")
    endif()
    file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${WORK}/jobs-${jobs}
        ${WORK}/jobs-${jobs}/*)
    list(FILTER left EXCLUDE REGEX "^failure-[0-9]+(\\.shrunk)?\\.json$")
    if(left)
        message(FATAL_ERROR "--jobs ${jobs} left behind in its output folder: ${left}")
    endif()
endforeach()
if(NOT code_1 STREQUAL code_2 OR NOT out_1 STREQUAL out_2)
    message(FATAL_ERROR "--jobs 1 (exit ${code_1}):\n${out_1}\n--jobs 2 (exit ${code_2}):\n${out_2}")
endif()
message(STATUS "the same with 1 and 2 jobs (exit ${code_1}):\n${out_1}")

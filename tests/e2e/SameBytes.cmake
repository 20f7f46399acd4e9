# Runs one scenario both ways, the native tolvane-sim (the plugin linked in) and the Windows
# tolvane-sim.exe with the real Tolvane.asi under Wine, each in a folder of its own with the same
# relative output folder, and requires the same exit code, the same standard output and the
# same bytes in every file the run writes.
# -D NATIVE=path  REQUIRED=ON|OFF  WINDOWS=path  EMULATOR=a|b  PLUGIN=path  SCENARIO=file
#    WORK=dir  [ARGS=a|b: more options for both runs]
include(${CMAKE_CURRENT_LIST_DIR}/../support/ShowDifference.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
if(NOT EXISTS ${NATIVE})
    if(REQUIRED)
        message(FATAL_ERROR "the native tolvane-sim ${NATIVE} is missing: build the linux preset "
                            "first (or point TOLVANE_NATIVE_SIM at it)")
    endif()
    message("the native tolvane-sim is not built (${NATIVE}): skipped")
    return()
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/native ${WORK}/windows)

execute_process(
    COMMAND ${NATIVE} ${SCENARIO} --out run ${arguments}
    WORKING_DIRECTORY ${WORK}/native
    OUTPUT_VARIABLE native_out ERROR_VARIABLE native_err RESULT_VARIABLE native_code)
execute_process(
    COMMAND ${emulator} ${WINDOWS} ${SCENARIO} --plugin ${PLUGIN} --out run ${arguments}
    WORKING_DIRECTORY ${WORK}/windows
    OUTPUT_VARIABLE windows_out ERROR_VARIABLE windows_err RESULT_VARIABLE windows_code)
tolvane_show_wine_report()
file(WRITE ${WORK}/native/stdout.txt "${native_out}")
file(WRITE ${WORK}/windows/stdout.txt "${windows_out}")

if(NOT native_code STREQUAL windows_code OR NOT native_err STREQUAL windows_err)
    message(FATAL_ERROR "exit code native ${native_code}, Windows ${windows_code}\n"
                        "native stderr:\n${native_err}\nWindows stderr:\n${windows_err}")
endif()
if(NOT native_code MATCHES "^[01]$")
    message(FATAL_ERROR "the runs failed (exit code ${native_code}):\n${native_err}")
endif()

set(different "")
foreach(name stdout.txt run/Tolvane.log run/timeline.csv run/trace.csv run/wind.svg
             run/shown.csv run/lifecycle.csv run/errors.csv)
    if(NOT EXISTS ${WORK}/native/${name} OR NOT EXISTS ${WORK}/windows/${name})
        list(APPEND different "${name} (missing)")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${WORK}/native/${name} ${WORK}/windows/${name}
                    RESULT_VARIABLE differs)
    if(differs)
        list(APPEND different ${name})
        tolvane_show_difference(${WORK}/native/${name} ${WORK}/windows/${name} lines)
        message("${name} differs (< native, > Windows):\n${lines}")
    endif()
endforeach()
if(different)
    message(FATAL_ERROR "the builds wrote different bytes: ${different} (both runs are kept in "
                        "${WORK})")
endif()
message(STATUS "same bytes both ways: ${SCENARIO}")

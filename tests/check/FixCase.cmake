# Repairs a copy of one case's settings file with tolvane-check --fix, then again with --names,
# and checks what a player relies on: each run exits with a check code, the backup it names is
# the file as it was, byte for byte, the patch that --fix --dry-run --patch printed before gives
# the repaired file, byte for byte, when `patch --binary` applies it to the file as it was, a
# repaired file needs no repair (--fix --dry-run finds nothing to repair), and nothing else is
# left in the folder.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  INI=the case's file  WORK=scratch dir
#    PATCH=GNU patch
include(${CMAKE_CURRENT_LIST_DIR}/../support/ShowDifference.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${INI} ${WORK}/Tolvane.ini)

# Runs tolvane-check in WORK with these arguments; sets `out` to its standard output and `code`
# to its exit code.
function(run_check)
    execute_process(
        COMMAND ${emulator} ${PROGRAM} ${ARGN}
        WORKING_DIRECTORY ${WORK}
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    tolvane_show_wine_report()
    if(NOT result MATCHES "^[012]$")
        message(FATAL_ERROR "tolvane-check ${ARGN} exited with ${result}:\n${output}${errors}")
    endif()
    set(out "${output}" PARENT_SCOPE)
    set(code "${result}" PARENT_SCOPE)
endfunction()

# One repair (with these options) of Tolvane.ini, whose backup takes the first free name.
function(repair)
    set(backup Tolvane.ini.bak)
    if(EXISTS ${WORK}/${backup})
        set(backup Tolvane.ini.bak.2)
    endif()
    string(REPLACE "." "\\." backup_pattern "${backup}")
    file(COPY_FILE ${WORK}/Tolvane.ini ${WORK}.before)
    # In a file: a patch of a UTF-16 file holds NUL bytes, which no CMake string can.
    execute_process(
        COMMAND ${emulator} ${PROGRAM} --fix --dry-run --patch ${ARGN} Tolvane.ini
        WORKING_DIRECTORY ${WORK}
        OUTPUT_FILE ${WORK}.patch
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result MATCHES "^[012]$")
        message(FATAL_ERROR "tolvane-check --fix --dry-run --patch ${ARGN} exited with "
                            "${result}:\n${errors}")
    endif()
    run_check(--fix ${ARGN} Tolvane.ini)
    if(out MATCHES "^Nothing to repair in Tolvane\\.ini\\.\n")
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.before
                                ${WORK}/Tolvane.ini RESULT_VARIABLE differs)
        if(differs OR EXISTS ${WORK}/${backup})
            message(FATAL_ERROR "--fix ${ARGN} found nothing to repair but wrote:\n${out}")
        endif()
    else()
        if(NOT out MATCHES "^Repaired Tolvane\\.ini; the original is kept as ${backup_pattern}\\.\n")
            message(FATAL_ERROR "--fix ${ARGN} did not say where the original went:\n${out}")
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.before
                                ${WORK}/${backup} RESULT_VARIABLE differs)
        if(differs)
            tolvane_show_difference(${WORK}.before ${WORK}/${backup} difference)
            message(FATAL_ERROR "${backup} is not the file as it was:\n${difference}")
        endif()
        execute_process(
            COMMAND ${PATCH} --binary --silent --output=${WORK}.patched ${WORK}.before
            INPUT_FILE ${WORK}.patch
            OUTPUT_VARIABLE patch_output ERROR_VARIABLE patch_output RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "patch --binary cannot apply what --fix --dry-run --patch ${ARGN} "
                                "printed:\n${patch_output}")
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.patched
                                ${WORK}/Tolvane.ini RESULT_VARIABLE differs)
        if(differs)
            tolvane_show_difference(${WORK}.patched ${WORK}/Tolvane.ini difference)
            message(FATAL_ERROR "the patch of --fix --dry-run --patch ${ARGN} does not make the "
                                "repaired file:\n${difference}")
        endif()
    endif()
    run_check(--fix --dry-run ${ARGN} Tolvane.ini)
    if(NOT out MATCHES "^Nothing to repair in Tolvane\\.ini\\.\n")
        message(FATAL_ERROR "the file --fix ${ARGN} repaired needs repairing again:\n${out}")
    endif()
endfunction()

repair()
repair(--names)

file(GLOB left RELATIVE ${WORK} ${WORK}/*)
list(REMOVE_ITEM left Tolvane.ini Tolvane.ini.bak Tolvane.ini.bak.2)
if(left)
    message(FATAL_ERROR "the repair left files behind: ${left}")
endif()

# Repairs a copy of one case's settings file with tolvane-check --fix, then again with --names,
# and checks what a player relies on: each run exits with a check code, the backup it names is
# the file as it was, byte for byte, a repaired file needs no repair (--fix --dry-run finds
# nothing to repair), and nothing else is left in the folder.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  INI=the case's file  WORK=scratch dir
include(${CMAKE_CURRENT_LIST_DIR}/../support/ShowDifference.cmake)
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

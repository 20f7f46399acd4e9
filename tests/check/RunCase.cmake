# Runs tolvane-check on one case of cases/ and compares what it did with NAME.expected, byte
# for byte (file(READ) and captured output would turn CR LF into LF, so files are compared).
# The program runs as a player has it: a copy in the game folder (the case's scratch directory).
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  CASES=dir  CASE=name  WORK=scratch dir
#    BUILD=the build folder (for the command that accepts new outputs)
include(${CMAKE_CURRENT_LIST_DIR}/../support/ShowDifference.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(player_log "[1/1/2027 9:5:3] a line of the player's own log\r\n")
set(expected ${CASES}/${CASE}.expected)
set(expected_page ${CASES}/${CASE}.html)
# What every difference ends with: how to take what the program now gives as what is expected,
# when a change meant it.
set(accept_hint "\nIf the change is meant, accept what the program now gives as the expected "
    "files (${CASE}.expected, .html, .repaired) and read it in git diff:\n"
    "  TOLVANE_UPDATE_EXPECTED=1 ctest --test-dir ${BUILD} -R '^check\\.case\\.${CASE}$'\n"
    "(every case at once: TOLVANE_UPDATE_EXPECTED=1 ctest --test-dir ${BUILD} -L check)")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(program_name ${PROGRAM} NAME)
file(COPY_FILE ${PROGRAM} ${WORK}/${program_name})
if(EXISTS ${CASES}/${CASE}.ini)
    file(COPY_FILE ${CASES}/${CASE}.ini ${WORK}/Tolvane.ini)
endif()
# NAME.log: the player's Tolvane.log of the case, instead of one line of the player's own;
# NAME.no-log: none at all.
set(log_before)
if(EXISTS ${CASES}/${CASE}.no-log)
elseif(EXISTS ${CASES}/${CASE}.log)
    file(COPY_FILE ${CASES}/${CASE}.log ${WORK}/Tolvane.log)
else()
    file(WRITE ${WORK}/Tolvane.log "${player_log}")
endif()
if(EXISTS ${WORK}/Tolvane.log)
    file(READ ${WORK}/Tolvane.log log_before HEX)
endif()
# NAME.asiloader: the ASI loader's log of the case, asiloader.log.
set(folder_files)
if(EXISTS ${CASES}/${CASE}.asiloader)
    file(COPY_FILE ${CASES}/${CASE}.asiloader ${WORK}/asiloader.log)
    list(APPEND folder_files asiloader.log)
endif()
# NAME.files: more files of the game folder, one a line: "NAME" is a DLL's headers (those of
# ../dlls/x64.dll) for a name ending in .asi or .dll and empty for any other; "NAME < FILE" the
# file ../dlls/FILE, or empty for "NAME < empty".
if(EXISTS ${CASES}/${CASE}.files)
    file(STRINGS ${CASES}/${CASE}.files entries)
    foreach(entry IN LISTS entries)
        set(content)
        if(entry MATCHES "^(.+) < (.+)$")
            set(name ${CMAKE_MATCH_1})
            if(NOT CMAKE_MATCH_2 STREQUAL "empty")
                set(content ${CASES}/../dlls/${CMAKE_MATCH_2})
            endif()
        else()
            set(name ${entry})
            if(name MATCHES "\\.([aA][sS][iI]|[dD][lL][lL])$")
                set(content ${CASES}/../dlls/x64.dll)
            endif()
        endif()
        if(content)
            file(COPY_FILE ${content} ${WORK}/${name})
        else()
            file(WRITE ${WORK}/${name} "")
        endif()
        list(APPEND folder_files ${name})
    endforeach()
endif()

file(WRITE ${WORK}.stdin "\n")
set(arguments Tolvane.ini)
if(EXISTS ${CASES}/${CASE}.args)
    file(STRINGS ${CASES}/${CASE}.args arguments)
endif()

execute_process(
    COMMAND ${emulator} ${WORK}/${program_name} ${arguments}
    WORKING_DIRECTORY ${WORK}
    INPUT_FILE ${WORK}.stdin
    OUTPUT_FILE ${WORK}.stdout
    ERROR_FILE ${WORK}.stderr
    RESULT_VARIABLE code)
tolvane_show_wine_report()

# AddressSanitizer warns once on standard error about the simulator's stack switches (the
# preview runs the plugin in it); that line is the sanitizer's, not the program's.
file(READ ${WORK}.stderr errors)
set(sanitizer_warning "==[0-9]+==WARNING: ASan doesn't fully support makecontext/swapcontext[^\n]*\n")
if(errors MATCHES "${sanitizer_warning}")
    string(REGEX REPLACE "${sanitizer_warning}" "" errors "${errors}")
    file(WRITE ${WORK}.stderr "${errors}")
endif()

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

# The report page: Tolvane-check.html, or the page an argument names.
file(GLOB pages RELATIVE ${WORK} ${WORK}/*.html)
list(LENGTH pages page_count)
if(page_count GREATER 1)
    message(FATAL_ERROR "the check wrote more than one page: ${pages}")
endif()

if(DEFINED ENV{TOLVANE_UPDATE_EXPECTED})
    file(COPY_FILE ${WORK}.actual ${expected})
    if(pages AND EXISTS ${expected_page})
        file(COPY_FILE ${WORK}/${pages} ${expected_page})
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.actual ${expected}
    RESULT_VARIABLE differs)
if(differs)
    file(READ ${WORK}.actual shown)
    tolvane_show_difference(${expected} ${WORK}.actual difference)
    message(FATAL_ERROR "tolvane-check did otherwise than ${CASE}.expected says; it gave "
                        "(exactly in ${WORK}.actual):\n${shown}\n"
                        "First differences (< ${CASE}.expected, > what it gave):\n${difference}"
                        ${accept_hint})
endif()
if(EXISTS ${expected_page})
    if(NOT pages)
        message(FATAL_ERROR "the check wrote no report page")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${pages} ${expected_page}
        RESULT_VARIABLE differs)
    if(differs)
        tolvane_show_difference(${expected_page} ${WORK}/${pages} difference)
        message(FATAL_ERROR "the page ${WORK}/${pages} differs from ${CASE}.html "
                            "(< ${CASE}.html, > the page written):\n${difference}"
                            ${accept_hint})
    endif()
endif()

if(EXISTS ${WORK}/Tolvane.log)
    file(READ ${WORK}/Tolvane.log log_after HEX)
    if(NOT log_after STREQUAL log_before)
        message(FATAL_ERROR "the player's Tolvane.log was changed")
    endif()
elseif(NOT EXISTS ${CASES}/${CASE}.no-log)
    message(FATAL_ERROR "the player's Tolvane.log is gone")
endif()
# NAME.repaired: what Tolvane.ini must hold afterwards (a --fix case); the backup that --fix
# keeps must be the file as it was.
set(repaired ${CASES}/${CASE}.repaired)
set(backups)
if(EXISTS ${repaired})
    if(DEFINED ENV{TOLVANE_UPDATE_EXPECTED})
        file(COPY_FILE ${WORK}/Tolvane.ini ${repaired})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/Tolvane.ini ${repaired}
        RESULT_VARIABLE differs)
    if(differs)
        tolvane_show_difference(${repaired} ${WORK}/Tolvane.ini difference)
        message(FATAL_ERROR "Tolvane.ini differs from ${CASE}.repaired "
                            "(< ${CASE}.repaired, > the file written):\n${difference}"
                        ${accept_hint})
    endif()
    if(EXISTS ${WORK}/Tolvane.ini.bak)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/Tolvane.ini.bak
            ${CASES}/${CASE}.ini RESULT_VARIABLE differs)
        if(differs)
            message(FATAL_ERROR "Tolvane.ini.bak is not the file as it was")
        endif()
        set(backups Tolvane.ini.bak)
    endif()
endif()

file(GLOB left RELATIVE ${WORK} ${WORK}/*)
list(REMOVE_ITEM left Tolvane.ini Tolvane.log ${program_name} ${folder_files} ${pages} ${backups})
if(left)
    message(FATAL_ERROR "the check left files behind: ${left}")
endif()

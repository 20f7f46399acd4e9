# tolvane-check on files as mod managers and players link them (CASE):
#   symbolic-settings  Tolvane.ini a symbolic link to profile/Tolvane.ini: --fix keeps the link,
#                      repairs the file it names, keeps the backup beside that file, and says so;
#   hard-settings      Tolvane.ini with a second name mods/Tolvane.ini: --fix repairs it in place,
#                      so both names show the repair, the backup beside Tolvane.ini;
#   page-link          Tolvane-check.html a symbolic link out of the folder: the check refuses
#                      the page (exit 3) and leaves the link and the file it names alone;
#   page-hard-link     Tolvane-check.html a second name of Tolvane.ini: the check refuses the
#                      page (exit 3), naming Tolvane.ini, which keeps its bytes.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  INI=a file with mistakes  REPAIRED=it repaired
#    WORK=scratch dir  CASE=one of the above
include(${CMAKE_CURRENT_LIST_DIR}/../support/WineReport.cmake)
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
set(game ${WORK}/game)

# Fails unless `file` holds exactly the bytes of `expected`.
function(expect_bytes file expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${file} ${expected}
        RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${CASE}: ${file} is not ${expected}")
    endif()
endfunction()

function(expect_names folder)
    file(GLOB names RELATIVE ${folder} ${folder}/*)
    list(SORT names)
    set(expected ${ARGN})
    list(SORT expected)
    if(NOT names STREQUAL expected)
        message(FATAL_ERROR "${CASE}: ${folder} holds ${names}, not ${expected}")
    endif()
endfunction()

# Runs tolvane-check in the game folder; sets `shown` to all it printed and `code` to its exit
# code.
function(run_check)
    execute_process(
        COMMAND ${emulator} ${PROGRAM} ${ARGN}
        WORKING_DIRECTORY ${game}
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    tolvane_show_wine_report()
    # The checker wraps its sentences: every run of blanks and line ends is one blank here.
    string(REGEX REPLACE "[ \n]+" " " output "${output}${errors}")
    set(shown "${output}" PARENT_SCOPE)
    set(code "${result}" PARENT_SCOPE)
endfunction()

function(expect_shown pattern)
    if(NOT shown MATCHES "${pattern}")
        message(FATAL_ERROR "${CASE}: the checker did not say \"${pattern}\"; it said:\n${shown}")
    endif()
endfunction()

if(CASE STREQUAL "symbolic-settings")
    file(MAKE_DIRECTORY ${game}/profile)
    file(COPY_FILE ${INI} ${game}/profile/Tolvane.ini)
    file(CREATE_LINK profile/Tolvane.ini ${game}/Tolvane.ini SYMBOLIC)
    run_check(--fix Tolvane.ini)
    if(NOT code MATCHES "^[012]$")
        message(FATAL_ERROR "${CASE}: --fix exited with ${code}:\n${shown}")
    endif()
    if(NOT IS_SYMLINK ${game}/Tolvane.ini)
        message(FATAL_ERROR "${CASE}: Tolvane.ini is no longer a symbolic link")
    endif()
    expect_bytes(${game}/profile/Tolvane.ini ${REPAIRED})
    expect_bytes(${game}/profile/Tolvane.ini.bak ${INI})
    expect_names(${game} Tolvane.ini profile)
    expect_names(${game}/profile Tolvane.ini Tolvane.ini.bak)
    expect_shown("Repaired [^ ]*profile.Tolvane\\.ini, the file that Tolvane\\.ini links to")
    expect_shown("the original is kept as [^ ]*profile.Tolvane\\.ini\\.bak\\.")
elseif(CASE STREQUAL "hard-settings")
    file(MAKE_DIRECTORY ${game}/mods)
    file(COPY_FILE ${INI} ${game}/Tolvane.ini)
    file(CREATE_LINK ${game}/Tolvane.ini ${game}/mods/Tolvane.ini)
    run_check(--fix Tolvane.ini)
    if(NOT code MATCHES "^[012]$")
        message(FATAL_ERROR "${CASE}: --fix exited with ${code}:\n${shown}")
    endif()
    expect_bytes(${game}/Tolvane.ini ${REPAIRED})
    expect_bytes(${game}/mods/Tolvane.ini ${REPAIRED})
    expect_bytes(${game}/Tolvane.ini.bak ${INI})
    expect_names(${game} Tolvane.ini Tolvane.ini.bak mods)
    expect_shown("Repaired Tolvane\\.ini in place, so that its other names")
elseif(CASE STREQUAL "page-link" OR CASE STREQUAL "page-hard-link")
    file(COPY_FILE ${INI} ${game}/Tolvane.ini)
    if(CASE STREQUAL "page-link")
        file(WRITE ${WORK}/outside.html "the player's own page")
        file(CREATE_LINK ../outside.html ${game}/Tolvane-check.html SYMBOLIC)
        set(refusal "Tolvane-check\\.html was not written: it is a symbolic link")
    else()
        file(CREATE_LINK ${game}/Tolvane.ini ${game}/Tolvane-check.html)
        set(refusal "Tolvane-check\\.html was not written: it would take the place of "
                    "[^ ]*Tolvane\\.ini,")
    endif()
    run_check(Tolvane.ini)
    if(NOT code EQUAL 3)
        message(FATAL_ERROR "${CASE}: the check exited with ${code}, not 3:\n${shown}")
    endif()
    string(JOIN "" refusal ${refusal})
    expect_shown("${refusal}")
    expect_bytes(${game}/Tolvane.ini ${INI})
    expect_names(${game} Tolvane-check.html Tolvane.ini)
    if(CASE STREQUAL "page-link")
        if(NOT IS_SYMLINK ${game}/Tolvane-check.html)
            message(FATAL_ERROR "${CASE}: the link is gone")
        endif()
        file(READ ${WORK}/outside.html outside)
        if(NOT outside STREQUAL "the player's own page")
            message(FATAL_ERROR "${CASE}: the file the link names was changed")
        endif()
    else()
        expect_bytes(${game}/Tolvane-check.html ${INI})
    endif()
else()
    message(FATAL_ERROR "unknown case ${CASE}")
endif()

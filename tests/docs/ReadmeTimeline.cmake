# The timeline the README shows of the default walk is what tolvane-sim prints for it: each row,
# up to a "..." that cuts it short, begins a row of the program's own timeline.
# -D PROGRAM=path  EMULATOR=a|b (may be empty)  README=path  WORK=dir
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${emulator} ${PROGRAM} --out ${WORK}/run
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE printed
    RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "tolvane-sim on the default walk exited with ${code}:\n${printed}")
endif()

# Lines as lists: the rows' own semicolons kept apart from CMake's.
function(lines_of text result)
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${README} readme)
lines_of("${readme}" readme_lines)
lines_of("${printed}" printed_lines)
set(shown)
set(in_timeline FALSE)
foreach(line IN LISTS readme_lines)
    if(line MATCHES "^  time s  active")
        set(in_timeline TRUE)
    elseif(in_timeline AND line MATCHES "^```")
        break()
    endif()
    if(in_timeline)
        list(APPEND shown "${line}")
    endif()
endforeach()
list(LENGTH shown rows)
if(rows LESS 2)
    message(FATAL_ERROR "${README} shows no timeline of the default walk")
endif()
foreach(row IN LISTS shown)
    string(REGEX REPLACE " \\.\\.\\.$" "" start "${row}")
    set(found FALSE)
    foreach(line IN LISTS printed_lines)
        string(FIND "${line}" "${start}" at)
        if(at EQUAL 0)
            set(found TRUE)
            break()
        endif()
    endforeach()
    if(NOT found)
        string(REPLACE "<semicolon>" ";" row "${row}")
        message(FATAL_ERROR "the README shows a row that tolvane-sim does not print on the "
                            "default walk (run scripts/demo and take the row from it):\n${row}")
    endif()
endforeach()
message(STATUS "${rows} rows of the README's timeline are rows of the default walk's")

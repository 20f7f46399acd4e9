# Run at every build by the target tolvane_provenance (cmake/Provenance.cmake).
# -D SOURCE_DIR=checkout -D VERSION=x.y.z -D HEADER=file -D FACTS=file
#
# The commit is HEAD's full hash, with "-dirty" after it when the checkout has changes, or
# "unknown" when the sources are not a checkout of their own. Its time is SOURCE_DATE_EPOCH
# when set (the reproducible-builds convention), else the commit's time, else 1980-01-01, the
# earliest time a ZIP entry can carry.

# Writes CONTENT into FILE unless it holds exactly that already, so its time stamp tells
# the build whether anything changed.
function(write_if_changed file content)
    if(EXISTS ${file})
        file(READ ${file} old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE ${file} "${content}")
endfunction()

# Sets VARIABLE to git's output for ARGN in SOURCE_DIR, or to "" when git fails.
function(git_output variable)
    execute_process(COMMAND git -C ${SOURCE_DIR} --no-optional-locks ${ARGN}
        OUTPUT_VARIABLE output ERROR_QUIET RESULT_VARIABLE failed
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        set(output "")
    endif()
    set(${variable} "${output}" PARENT_SCOPE)
endfunction()

set(commit unknown)
set(epoch 315532800)
find_program(git_command git)
if(git_command)
    # Sources unpacked inside some other checkout are not that checkout's commit.
    git_output(top rev-parse --show-toplevel)
    if(top AND EXISTS "${top}")
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${SOURCE_DIR}" source)
    endif()
    if(top AND top STREQUAL source)
        git_output(head rev-parse --verify HEAD)
        git_output(changes status --porcelain)
        git_output(head_time log -1 --format=%ct HEAD)
        if(head MATCHES "^[0-9a-f]+$")
            set(commit ${head})
            if(changes)
                string(APPEND commit -dirty)
            endif()
        endif()
        if(head_time MATCHES "^[0-9]+$")
            set(epoch ${head_time})
        endif()
    endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH must be whole seconds, not \"$ENV{SOURCE_DATE_EPOCH}\"")
    endif()
    set(epoch $ENV{SOURCE_DATE_EPOCH})
endif()

write_if_changed(${HEADER} "// Made at every build by cmake/WriteProvenance.cmake.
#ifndef TOLVANE_PROVENANCE_H
#define TOLVANE_PROVENANCE_H
#define TOLVANE_RELEASE_VERSION \"${VERSION}\"
#define TOLVANE_SOURCE_COMMIT \"${commit}\"
#endif
")
write_if_changed(${FACTS} "# Made at every build by cmake/WriteProvenance.cmake.
set(TOLVANE_SOURCE_COMMIT \"${commit}\")
set(TOLVANE_SOURCE_EPOCH ${epoch})
")

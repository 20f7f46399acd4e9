# CPack runs this after making the package (CPACK_POST_BUILD_SCRIPTS in cmake/Packaging.cmake).
# It makes the ZIP again from the files CPack staged, so that two builds of the same commit
# give the same bytes: the entries in byte order of their names, each dated at the commit's
# time (in UTC, whatever the machine's zone), and none of the extra fields in which zip and
# CPack store access times, owners and the like.

include(${CPACK_TOLVANE_PROVENANCE_FACTS}) # TOLVANE_SOURCE_EPOCH

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(staged ${CPACK_TEMPORARY_DIRECTORY}/player)
    if(NOT IS_DIRECTORY ${staged})
        message(FATAL_ERROR "ReproducibleZip: no staged files in ${staged}")
    endif()
    file(GLOB names RELATIVE ${staged} ${staged}/*)
    list(SORT names)
    foreach(name IN LISTS names)
        if(IS_DIRECTORY ${staged}/${name})
            message(FATAL_ERROR "ReproducibleZip: ${name} is a folder; the archive holds files only")
        endif()
    endforeach()
    execute_process(COMMAND touch -d @${TOLVANE_SOURCE_EPOCH} ${names}
        WORKING_DIRECTORY ${staged} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "ReproducibleZip: cannot date the staged files")
    endif()
    file(REMOVE ${package})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -q -9 ${package} ${names}
        WORKING_DIRECTORY ${staged} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "ReproducibleZip: zip could not make ${package}")
    endif()
endforeach()

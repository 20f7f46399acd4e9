# Makes the package from the build with CPack, in a directory of its own, unpacks it and checks
# that it holds exactly the shipped files, at its top.
# -D CPACK=cpack  CONFIG=CPackConfig.cmake  ARCHIVE=file name  WORK=dir  UNPACKED=dir
set(shipped LICENSE.txt README.txt README_DE.txt README_ES.txt README_FR.txt README_PL.txt
    README_PT-BR.txt README_RU.txt Tolvane.asi Tolvane.ini tolvane-check.exe)

file(REMOVE_RECURSE ${WORK} ${UNPACKED})
file(MAKE_DIRECTORY ${WORK} ${UNPACKED})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed OR NOT EXISTS ${WORK}/${ARCHIVE})
    message(FATAL_ERROR "CPack did not make ${ARCHIVE}:\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/${ARCHIVE}
    WORKING_DIRECTORY ${UNPACKED} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot unpack ${ARCHIVE}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE ${UNPACKED} ${UNPACKED}/*)
list(SORT found)
list(SORT shipped)
if(NOT found STREQUAL shipped)
    message(FATAL_ERROR "${ARCHIVE} holds\n  ${found}\nbut should hold exactly\n  ${shipped}")
endif()

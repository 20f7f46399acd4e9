# Checks what two runs of the default scenario left: every file there, the same bytes in each
# (the plugin's log included, whatever the machine's time zone) and a chart that is well-formed
# XML (when python3 is at hand).
# -D FIRST=dir  SECOND=dir  PYTHON=path or empty
include(${CMAKE_CURRENT_LIST_DIR}/../support/ShowDifference.cmake)
set(outputs Tolvane.ini Tolvane.log timeline.csv trace.csv wind.svg shown.csv lifecycle.csv
            errors.csv)
foreach(name IN LISTS outputs)
    if(NOT EXISTS ${FIRST}/${name})
        message(FATAL_ERROR "${FIRST}/${name} was not written")
    endif()
endforeach()
foreach(name IN LISTS outputs)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FIRST}/${name} ${SECOND}/${name}
                    RESULT_VARIABLE different)
    if(different)
        tolvane_show_difference(${FIRST}/${name} ${SECOND}/${name} lines)
        message(FATAL_ERROR "two runs wrote different ${name} (< first, > second):\n${lines}")
    endif()
endforeach()
file(READ ${FIRST}/wind.svg chart)
if(chart MATCHES "<script|href=|@import")
    message(FATAL_ERROR "wind.svg is not self-contained")
endif()
if(PYTHON)
    execute_process(
        COMMAND ${PYTHON} -c
            "import sys, xml.etree.ElementTree as e; r = e.parse(sys.argv[1]).getroot(); sys.exit(0 if r.tag.endswith('svg') else 1)"
            ${FIRST}/wind.svg
        RESULT_VARIABLE invalid ERROR_VARIABLE why)
    if(invalid)
        message(FATAL_ERROR "wind.svg is not well-formed SVG: ${why}")
    endif()
else()
    message(STATUS "python3 not found: the XML check of wind.svg is skipped")
endif()

# For a test script that runs Windows programs through the emulator it is given: cmake/wine-run
# reports each run's exit code and Wine's own errors to a file of the script's (WINE_RUN_REPORT),
# not into the standard error the script compares, and tolvane_show_wine_report(), called after
# each run, moves that report into the test's output, which CTest shows when the test fails.
# Natively nothing reports, and nothing is shown.
string(RANDOM LENGTH 12 tolvane_wine_report_name)
set(ENV{WINE_RUN_REPORT} ${CMAKE_CURRENT_BINARY_DIR}/wine-run-${tolvane_wine_report_name}.report)

function(tolvane_show_wine_report)
    if(NOT EXISTS $ENV{WINE_RUN_REPORT})
        return()
    endif()
    file(READ $ENV{WINE_RUN_REPORT} report)
    file(REMOVE $ENV{WINE_RUN_REPORT})
    string(STRIP "${report}" report)
    message("${report}")
endfunction()

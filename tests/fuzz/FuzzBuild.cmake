# The fuzz build: only the fuzz targets and the libraries they read settings and scenarios through
# (with the plugin and the simulated game that run a scenario, and the settings checker), all
# instrumented for libFuzzer's coverage and checked by AddressSanitizer and
# UndefinedBehaviorSanitizer. Any undefined behaviour stops the run, so the fuzzer reports it.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (the linux-fuzz preset)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

include(HeaderOnlyLibrary)
tolvane_header_only_library(tolvane_json nlohmann json.hpp)
tolvane_header_only_library(tolvane_utfcpp utf8cpp utf8.h)

add_subdirectory(hook)
add_subdirectory(log)
add_subdirectory(config)
# The scenario reader's target runs the plugin in the simulated game.
add_subdirectory(wind)
add_subdirectory(plugin)
add_subdirectory(sim)
add_subdirectory(tools/text)
add_subdirectory(tools/language)
add_subdirectory(tools/files)
add_subdirectory(tools/run)
add_subdirectory(tools/outputs)
add_subdirectory(tools/restatement)
add_subdirectory(tools/check)
add_subdirectory(tests/fuzz)

# The plugin-only build: Tolvane.asi from the plugin's own folders, by a second compiler (the
# windows-clang preset), and the tests that load it, which prove it against the first: the
# decorated imports and empty exports, the end-to-end runs under Wine with their checks, and
# the same bytes as the native run on every scenario. Whatever only runs the plugin is not built
# again: the tests take tolvane-sim.exe (with the stand-in hook beside it) and e2e_checks.exe
# from the Windows build in TOLVANE_WINDOWS_TOOLS, and run in that build's Wine prefix.
if(NOT WIN32)
    message(FATAL_ERROR "The plugin-only build is a Windows build (the windows-clang preset)")
endif()
set(TOLVANE_WINDOWS_TOOLS ${PROJECT_SOURCE_DIR}/build/windows
    CACHE PATH "The Windows build whose tolvane-sim.exe and e2e_checks.exe run this plugin")
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/cmake/wine-run ${TOLVANE_WINDOWS_TOOLS}/wineprefix)
foreach(program tools/sim/tolvane-sim tests/e2e/e2e_checks)
    get_filename_component(name ${program} NAME)
    add_executable(${name} IMPORTED)
    set_target_properties(${name} PROPERTIES
        IMPORTED_LOCATION ${TOLVANE_WINDOWS_TOOLS}/${program}.exe
        CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR}")
endforeach()

add_subdirectory(hook)
add_subdirectory(log)
add_subdirectory(config)
add_subdirectory(wind)
add_subdirectory(plugin)
add_subdirectory(tests/boundary)
add_subdirectory(tests/e2e)

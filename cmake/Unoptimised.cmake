# Code nobody waits for: the tests' own files, and what a program runs once a run (its command
# line, scenario files). The tests' files are mostly GoogleTest's templates and the standard
# library's, which take an optimiser longer than anything else in the build and gain nothing from
# it; compiled without optimisation they build in about a third of the time, in every build that
# has them (native, Windows). The code the tests test is compiled as the programs are. Such code
# also holds ordinary code only: tolvane-sim's link-time optimisation gains nothing from it.
# The fuzz build optimises everything it has: a fuzzer's speed is what it finds.

# tolvane_unoptimised(TARGET): every object of TARGET compiled without optimisation.
function(tolvane_unoptimised target)
    tolvane_compile_without_lto(${target})
    if(NOT TOLVANE_FUZZ)
        target_compile_options(${target} PRIVATE -O0)
    endif()
endfunction()

# tolvane_unoptimised_sources(FILES...): these sources of the current folder compiled without
# optimisation, also in a target whose other sources are optimised.
function(tolvane_unoptimised_sources)
    set(options "")
    if(TOLVANE_LINK_TIME_OPTIMISING)
        list(APPEND options -fno-lto)
    endif()
    if(NOT TOLVANE_FUZZ)
        list(APPEND options -O0)
    endif()
    if(options)
        set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
endfunction()

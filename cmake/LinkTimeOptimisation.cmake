# The explorer runs the plugin through the stand-in hook millions of times a minute, and most of
# a game call's cost there is the hops between the plugin, the host, the simulated game and the
# checks, which sit in different libraries. Optimising at link time lets the compiler inline
# across them. Only tolvane-sim is linked so: its objects also carry their ordinary code, which
# the tests and the other programs link as usual, without the slower optimising link. Code that
# runs once a run and the tests' own files gain nothing from it (see Unoptimised.cmake), which
# spares them the compiler's second form and the optimising link the work of optimising them.
option(TOLVANE_LINK_TIME_OPTIMISATION "Optimise tolvane-sim at link time (g++)" OFF)

set(TOLVANE_LINK_TIME_OPTIMISING FALSE)
if(TOLVANE_LINK_TIME_OPTIMISATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(TOLVANE_LINK_TIME_OPTIMISING TRUE)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-flto=auto> $<$<COMPILE_LANGUAGE:CXX>:-ffat-lto-objects>)
    # The linker would optimise every program whose objects carry the compiler's own form.
    add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:TOLVANE_OPTIMISED_AT_LINK>>>:-fno-lto>)
endif()

# Links `target` optimised at link time when the build asks for it.
function(tolvane_optimise_at_link target)
    if(TOLVANE_LINK_TIME_OPTIMISING)
        set_target_properties(${target} PROPERTIES TOLVANE_OPTIMISED_AT_LINK ON)
        target_link_options(${target} PRIVATE -flto=auto)
    endif()
endfunction()

# tolvane_compile_without_lto(TARGET): every object of TARGET holds ordinary code only.
function(tolvane_compile_without_lto target)
    if(TOLVANE_LINK_TIME_OPTIMISING)
        target_compile_options(${target} PRIVATE -fno-lto)
    endif()
endfunction()

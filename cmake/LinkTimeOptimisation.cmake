# The explorer runs the plugin through the stand-in hook millions of times a minute, and most of
# a game call's cost there is the hops between the plugin, the host, the simulated game and the
# checks, which sit in different libraries. Optimising at link time lets the compiler inline
# across them. Only tolvane-sim is linked so: every object also carries its ordinary code, which
# the tests and the other programs link as usual, without the slower optimising link.
option(TOLVANE_LINK_TIME_OPTIMISATION "Optimise tolvane-sim at link time (g++)" OFF)

if(TOLVANE_LINK_TIME_OPTIMISATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-flto=auto> $<$<COMPILE_LANGUAGE:CXX>:-ffat-lto-objects>)
    # The linker would optimise every program whose objects carry the compiler's own form.
    add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:TOLVANE_OPTIMISED_AT_LINK>>>:-fno-lto>)
endif()

# Links `target` optimised at link time when the build asks for it.
function(tolvane_optimise_at_link target)
    if(TOLVANE_LINK_TIME_OPTIMISATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set_target_properties(${target} PROPERTIES TOLVANE_OPTIMISED_AT_LINK ON)
        target_link_options(${target} PRIVATE -flto=auto)
    endif()
endfunction()

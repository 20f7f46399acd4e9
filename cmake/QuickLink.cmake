# The Windows programs only the build's own tests run are linked by LLVM's linker, lld: mingw's
# GNU ld takes four to five seconds for each test program, lld about half a second, and the
# Windows build has some twenty of them. What ships (Tolvane.asi, tolvane-check.exe) and the
# stand-in hook DLL stay linked by GNU ld, the linker they have always been proven with.
# mingw's g++ ignores -fuse-ld=lld (its collect2 runs the linker it was built with); a specs
# file that names lld as the linker is what makes it run lld, which takes the same arguments.
# The builds that compile natively with clang (sanitizers, fuzzing) link everything with lld:
# nothing of theirs ships, and the sanitizer build's programs took GNU ld a second or more each.
# The Windows build from clang names lld itself (cmake/clang-mingw-w64-x86_64.cmake).

if(NOT CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    find_program(TOLVANE_NATIVE_LLD ld.lld)
    if(TOLVANE_NATIVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
if(CMAKE_CROSSCOMPILING AND MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    find_program(TOLVANE_LLD ld.lld)
endif()
if(TOLVANE_LLD)
    set(tolvane_lld_specs ${CMAKE_BINARY_DIR}/lld.specs)
    file(CONFIGURE OUTPUT ${tolvane_lld_specs} CONTENT "*linker:\n${TOLVANE_LLD}\n\n")
endif()

# tolvane_quick_link(TARGET): on Windows, TARGET linked by lld when the machine has it.
function(tolvane_quick_link target)
    if(TOLVANE_LLD)
        target_link_options(${target} PRIVATE "-specs=${tolvane_lld_specs}")
    endif()
endfunction()

# Cross-compiles for 64-bit Windows with Debian's clang and lld over mingw-w64's headers,
# libraries and runtime: the same C and C++ libraries (posix threads flavour) as the gcc build,
# from a second compiler and linker. Everything else (resources, import libraries, archives)
# is made as in the gcc build.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_SYSROOT /usr/x86_64-w64-mingw32)

# clang looks for mingw-w64's gcc folder (libgcc, libstdc++ and its headers) under
# lib/gcc/x86_64-w64-mingw32/VERSION and reads no version from Debian's "12-posix", so it finds
# neither the C++ headers nor -lgcc by itself: the folder is asked of mingw-w64's g++ and named.
execute_process(COMMAND ${TOLVANE_MINGW_CXX} -print-libgcc-file-name
    OUTPUT_VARIABLE tolvane_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${tolvane_libgcc}")
    message(FATAL_ERROR "${TOLVANE_MINGW_CXX} does not name its libgcc (${tolvane_libgcc}): "
                        "install g++-mingw-w64-x86-64-posix (scripts/setup all)")
endif()
get_filename_component(tolvane_gcc_dir ${tolvane_libgcc} DIRECTORY)
set(tolvane_cxx_headers ${tolvane_gcc_dir}/include/c++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib++-isystem ${tolvane_cxx_headers} \
-stdlib++-isystem ${tolvane_cxx_headers}/x86_64-w64-mingw32 \
-stdlib++-isystem ${tolvane_cxx_headers}/backward")
# mingw-w64's g++ links the threads library (winpthreads, which libstdc++ is built over) by its
# own rule; clang is told.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld -L${tolvane_gcc_dir} -lpthread")
endforeach()

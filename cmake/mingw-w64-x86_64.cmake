# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads flavour).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOLVANE_MINGW_CXX x86_64-w64-mingw32-g++-posix)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW_CXX})
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_DLLTOOL x86_64-w64-mingw32-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries are made by LLVM's archiver: mingw's ar and ranlib take seconds to index an
# object with as many sections as the simulated game's (two of them ten seconds for one
# library), llvm-ar a tenth of a second. The archive holds the same members either way, so what
# is linked from it is the same bytes.
find_program(TOLVANE_LLVM_AR llvm-ar)
if(TOLVANE_LLVM_AR)
    set(CMAKE_AR ${TOLVANE_LLVM_AR} CACHE FILEPATH "" FORCE)
    set(CMAKE_RANLIB : CACHE FILEPATH "" FORCE)
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcs <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_C_ARCHIVE_CREATE "<CMAKE_AR> qcs <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()

# Header-only libraries from Debian's /usr/include, for both builds. The cross build must not
# search all of /usr/include (the Linux C library's headers would shadow mingw-w64's), so each
# library gets a folder of its own holding nothing but a link to the library's header folder.

# tolvane_header_only_library(TARGET FOLDER HEADER): an interface target TARGET whose include
# folder holds /usr/include/FOLDER; FOLDER/HEADER must exist.
function(tolvane_header_only_library target folder header)
    find_path(TOLVANE_${target}_PARENT ${folder}/${header}
        PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(include ${CMAKE_BINARY_DIR}/header-only/${target})
    file(MAKE_DIRECTORY ${include})
    file(CREATE_LINK ${TOLVANE_${target}_PARENT}/${folder} ${include}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE ${include})
endfunction()

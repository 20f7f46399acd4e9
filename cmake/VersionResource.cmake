# tolvane_version_resource(TARGET DESCRIPTION text)
# Gives a Windows program or library the version resource that File Explorer's Properties and
# mod managers read: product name, the file's description, file and product version equal to
# the project version, the licence, and in the comments the commit it was built from. Does
# nothing outside Windows.
if(WIN32)
    enable_language(RC)
endif()
include(Provenance)

set(TOLVANE_VERSION_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/VersionResource.rc.in)

function(tolvane_version_resource target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "")
    if(NOT arg_DESCRIPTION)
        message(FATAL_ERROR "tolvane_version_resource(${target}): DESCRIPTION is required")
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        set(file_type VFT_APP)
    else()
        set(file_type VFT_DLL)
    endif()
    set(description ${arg_DESCRIPTION})
    # Variables first, then the file's name, which only the generator knows.
    set(configured ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc.in)
    configure_file(${TOLVANE_VERSION_RESOURCE_TEMPLATE} ${configured} @ONLY)
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    file(GENERATE OUTPUT ${resource} INPUT ${configured} TARGET ${target})
    target_sources(${target} PRIVATE ${resource})
    # The commit comes from a header written at build time; windres reports no dependencies.
    add_dependencies(${target} tolvane_provenance)
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${TOLVANE_PROVENANCE_HEADER})
endfunction()

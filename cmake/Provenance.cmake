# What a build is made from, for --version, the version resources and the release archive:
# the commit (looked up at every build, so a new commit reaches the binaries without a new
# configure) and the time that stands for it. The target tolvane_provenance writes
#   ${TOLVANE_PROVENANCE_HEADER}  the release version and the commit, for programs and resources
#   ${TOLVANE_PROVENANCE_FACTS}   the commit and its time, for packaging
# and rewrites a file only when its content changes, so an unchanged commit rebuilds nothing.
set(TOLVANE_PROVENANCE_DIR ${CMAKE_BINARY_DIR}/provenance)
set(TOLVANE_PROVENANCE_HEADER ${TOLVANE_PROVENANCE_DIR}/Provenance.h)
set(TOLVANE_PROVENANCE_FACTS ${TOLVANE_PROVENANCE_DIR}/Provenance.cmake)

add_custom_target(tolvane_provenance
    COMMAND ${CMAKE_COMMAND}
        -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
        -D VERSION=${PROJECT_VERSION}
        -D HEADER=${TOLVANE_PROVENANCE_HEADER}
        -D FACTS=${TOLVANE_PROVENANCE_FACTS}
        -P ${CMAKE_CURRENT_LIST_DIR}/WriteProvenance.cmake
    BYPRODUCTS ${TOLVANE_PROVENANCE_HEADER} ${TOLVANE_PROVENANCE_FACTS}
    COMMENT "Looking up the commit of the sources"
    VERBATIM)

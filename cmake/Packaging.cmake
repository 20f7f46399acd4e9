# The player's download: Tolvane-<version>.zip with the plugin, its commented settings file,
# the settings checker, the player's README with its translations and the licence, all at the
# top of the archive so that it unpacks straight into the game folder. Made by the "package" target (CPack), or by
# scripts/release with its checksums.

# Windows players' text files: CR LF line ends; the README and its translations (UTF-8 with a
# byte-order mark, which configure_file keeps) also get the version.
set(tolvane_release_text ${CMAKE_BINARY_DIR}/release)
set(tolvane_readmes README.txt README_DE.txt README_FR.txt README_ES.txt README_PT-BR.txt
    README_RU.txt README_PL.txt)
foreach(readme IN LISTS tolvane_readmes)
    configure_file(${PROJECT_SOURCE_DIR}/release/${readme} ${tolvane_release_text}/${readme}
        @ONLY NEWLINE_STYLE CRLF)
endforeach()
list(TRANSFORM tolvane_readmes PREPEND ${tolvane_release_text}/)
configure_file(${PROJECT_SOURCE_DIR}/release/Tolvane.ini ${tolvane_release_text}/Tolvane.ini
    @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${tolvane_release_text}/LICENSE.txt
    @ONLY NEWLINE_STYLE CRLF)

# One component, so that install rules elsewhere in the tree never slip into the archive.
install(TARGETS tolvane_asi LIBRARY DESTINATION . COMPONENT player)
install(TARGETS tolvane-check RUNTIME DESTINATION . COMPONENT player)
install(FILES ${tolvane_release_text}/Tolvane.ini ${tolvane_readmes}
    ${tolvane_release_text}/LICENSE.txt DESTINATION . COMPONENT player)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tolvane)
set(CPACK_PACKAGE_VENDOR Tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Tolvane-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON) # players need no debugging symbols
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL player)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_ARCHIVE_PLAYER_FILE_NAME Tolvane-${PROJECT_VERSION})
# CPack's own ZIP carries each file's times and owner; this remakes it from the same files
# with fixed times and order (see the script).
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake)
set(CPACK_TOLVANE_PROVENANCE_FACTS ${TOLVANE_PROVENANCE_FACTS})
include(CPack)

# Installing the program as a desktop program (GNUInstallDirs: bin, the desktop entry, the file
# types, the icon in the hicolor theme, AppStream metadata, manual pages, bash completion and the
# documentation) and the Debian package that CPack makes from the same rules.
include(GNUInstallDirs)

set(FRUSTOR_APP_ID net.benchtools.Frustor)
set(FRUSTOR_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
set(FRUSTOR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/frustor)

install(TARGETS frustor frustor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FRUSTOR_DESKTOP_DIR}/${FRUSTOR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FRUSTOR_DESKTOP_DIR}/${FRUSTOR_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${FRUSTOR_DESKTOP_DIR}/${FRUSTOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FRUSTOR_DESKTOP_DIR}/${FRUSTOR_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES ${FRUSTOR_DESKTOP_DIR}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${FRUSTOR_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/frustor-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Manual pages and the changelog are installed compressed, reproducibly (no name or time stamp
# in the gzip header), as Debian's policy asks.
find_program(FRUSTOR_GZIP gzip REQUIRED)
set(FRUSTOR_COMPRESSED)
foreach(page frustor.1 frustor-cli.1)
    set(source ${PROJECT_SOURCE_DIR}/resources/man/${page})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${FRUSTOR_GZIP} -9nc ${source} > ${output}
        DEPENDS ${source} VERBATIM)
    list(APPEND FRUSTOR_COMPRESSED ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
    COMMAND ${FRUSTOR_GZIP} -9nc ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog VERBATIM)
list(APPEND FRUSTOR_COMPRESSED ${changelog})
add_custom_target(frustor_compressed_docs ALL DEPENDS ${FRUSTOR_COMPRESSED})

install(FILES ${changelog} ${PROJECT_SOURCE_DIR}/resources/debian/copyright
        ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${FRUSTOR_DOC_DIR})
file(GLOB FRUSTOR_HELP_TEXTS ${PROJECT_SOURCE_DIR}/resources/help/*.txt)
install(FILES ${FRUSTOR_HELP_TEXTS} DESTINATION ${FRUSTOR_DOC_DIR}/help)

# The Debian package: its library dependencies are computed from the binaries by
# dpkg-shlibdeps; the packages of the plugins Qt loads at run time (the display platforms, and
# the SVG icon engine for the toolbar's icons) are named, as no binary links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frustor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "BenchTools")
set(CPACK_PACKAGE_CONTACT "Frustor maintainers <maintainers@frustor.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design lampshades, domes and bowls built from rings of tiles")
# CPack puts the summary first; this is the extended description after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Frustor is a design tool for makers who build objects as a stack of rings
of identical trapezium-shaped tiles: stained-glass lampshades, domes,
bowls, planters and chimney linings. It computes every tile's exact size
and bevel angles, shows a shaded 3D model that turns and can be clicked,
and prints full-scale cutting patterns. A command-line companion,
frustor-cli, solves, converts, renders and prints the same designs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://frustor.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SET_DESTDIR OFF)
include(CPack)

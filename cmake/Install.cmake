# `cmake --install build --prefix P`: the game in P/bin, its assets in P/share/pathblast (found from the executable's
# own folder, so any prefix works; the game's font and its licence among them), what a desktop needs to list it
# (the menu entry, icons and AppStream data, all named by the application id), its manual page, and its licence
# with the third-party notices.
install(TARGETS pathblast RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The levels' proofs (proofs/) go along, for what reads a level's strokes and par.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${PATHBLAST_DATA_DIR})
configure_file(${CMAKE_SOURCE_DIR}/desktop/${PATHBLAST_ID}.desktop.in ${PATHBLAST_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PATHBLAST_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/pathblast.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PATHBLAST_ID}.svg)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/pathblast-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PATHBLAST_ID}.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/desktop/${PATHBLAST_ID}.metainfo.xml.in ${PATHBLAST_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PATHBLAST_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pathblast)

# The manual page is the executable's own --manual: the options, keys, environment and exit codes of its --help,
# from the same table, so the page and the help cannot disagree.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/pathblast.6
  COMMAND pathblast --manual > ${CMAKE_BINARY_DIR}/pathblast.6
  DEPENDS pathblast COMMENT "Writing the manual page pathblast.6")
add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/pathblast.6)
install(FILES ${CMAKE_BINARY_DIR}/pathblast.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Installs into a fresh prefix and plays level 1 from another folder (tools/install-test).
add_test(NAME InstallPlaysFromAnotherFolder COMMAND ${CMAKE_SOURCE_DIR}/tools/install-test ${CMAKE_BINARY_DIR})
set_tests_properties(InstallPlaysFromAnotherFolder PROPERTIES TIMEOUT 300)

# `cmake --install build --prefix P`: the game in P/bin, its assets in P/share/pathblast (found from the executable's
# own folder, so any prefix works), and what a desktop needs to list it: the menu entry, icons and AppStream data.
set(PATHBLAST_RELEASE_DATE 2025-06-01)
install(TARGETS pathblast RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The levels' proofs (proofs/) go along, for what reads a level's strokes and par.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${PATHBLAST_DATA_DIR})
set(PATHBLAST_ID org.pathblast.Pathblast)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${PATHBLAST_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/pathblast.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/pathblast-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pathblast.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/desktop/${PATHBLAST_ID}.metainfo.xml.in ${PATHBLAST_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PATHBLAST_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Installs into a fresh prefix and plays level 1 from another folder (tools/install-test).
add_test(NAME InstallPlaysFromAnotherFolder COMMAND ${CMAKE_SOURCE_DIR}/tools/install-test ${CMAKE_BINARY_DIR})
set_tests_properties(InstallPlaysFromAnotherFolder PROPERTIES TIMEOUT 300)

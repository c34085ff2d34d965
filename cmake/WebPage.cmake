# The browser build's page: pathblast.html (web/shell.html) with its .js, .wasm and .data, the last holding the
# assets (the levels' proofs and the game's font among them) packed into the page's file system at the path the
# desktop reads them from.
set_target_properties(pathblast PROPERTIES SUFFIX ".html")
target_link_options(pathblast PRIVATE
  # MINIFY_HTML would call a minifier Debian does not ship.
  -sMINIFY_HTML=0 -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${PATHBLAST_ASSETS_DIR}")
# An edited asset packs the .data again.
file(GLOB_RECURSE PATHBLAST_PACKED_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET pathblast APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
  ${CMAKE_SOURCE_DIR}/web/page.js ${PATHBLAST_PACKED_ASSETS})

# The browser build's libraries. Bullet and SDL2 come built for wasm from Debian's source packages
# (tools/web-deps.sh prints the prefix given as PATHBLAST_WEB_DEPS); OpenAL and WebGL 2 are emscripten's own; the
# header-only libraries are read from their Debian packages through a folder of links, which keeps the host's
# /usr/include (glibc's headers) out of the search path.
set(PATHBLAST_WEB_DEPS "" CACHE PATH "Prefix of Bullet and SDL2 built for wasm (tools/web-deps.sh)")
if(NOT EXISTS "${PATHBLAST_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "PATHBLAST_WEB_DEPS must name the prefix tools/web-deps.sh prints")
endif()

set(PATHBLAST_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PATHBLAST_HOST_HEADERS})
foreach(library nlohmann glm)
  file(CREATE_LINK /usr/include/${library} ${PATHBLAST_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PATHBLAST_HOST_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${PATHBLAST_HOST_HEADERS})

# Debian's libstb.so holds stb's implementations for the desktop; here they are compiled from the same headers.
add_library(stb_web STATIC ${CMAKE_SOURCE_DIR}/web/StbImplementation.cpp)
target_include_directories(stb_web SYSTEM PUBLIC /usr/include/stb)
target_compile_options(stb_web PRIVATE -w)
add_library(PkgConfig::STB ALIAS stb_web)

set(SDL2_DIR ${PATHBLAST_WEB_DEPS}/lib/cmake/SDL2)
find_package(SDL2 REQUIRED CONFIG)

add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${PATHBLAST_WEB_DEPS}/include/bullet)
target_link_libraries(bullet_deps INTERFACE ${PATHBLAST_WEB_DEPS}/lib/libBulletDynamics.a
  ${PATHBLAST_WEB_DEPS}/lib/libBulletCollision.a ${PATHBLAST_WEB_DEPS}/lib/libLinearMath.a)
add_library(openal_deps INTERFACE)
target_link_libraries(openal_deps INTERFACE -lopenal)

# Emscripten 3.1's libc++ has the coroutine types under their experimental names (platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine that resumes the one awaiting it does so by a tail call; without WebAssembly's tail calls clang
# refuses it. Every browser with WebGL 2 from 2023 on has them (the page says so where they are missing).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
if(PATHBLAST_BENCH)
  # The benchmarks run under node on the host's own files (tools/bench-web); Google Benchmark comes from
  # tools/web-deps.sh --with-benchmark.
  set(benchmark_DIR ${PATHBLAST_WEB_DEPS}/lib/cmake/benchmark)
  set(PATHBLAST_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets")
  add_link_options(-sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
else()
  # The packed assets' folder inside the page's file system (cmake/WebPage.cmake).
  set(PATHBLAST_ASSETS_DIR "/assets")
endif()

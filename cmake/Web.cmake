# The browser build (configured with emcmake): the engine, the game and its page, on the static
# web libraries that tools/web/build-libs.sh makes (VARNIQUE_WEB_LIBS) and the page's resources
# (VARNIQUE_WEB_RES and VARNIQUE_WEB_MORE: the native build's baking with the compact sounds and
# pictures in place of the desktop's, as tools/web/compact_pictures.py lays them out, in the two
# parts tools/web/split_resources.py makes). No test, benchmark or baking tool is
# built here.
set(VARNIQUE_WEB_LIBS "" CACHE PATH "Prefix of the web libraries (tools/web/build-libs.sh)")
set(VARNIQUE_WEB_RES "" CACHE PATH "The page's first resources (build/res-first, tools/web/split_resources.py)")
set(VARNIQUE_WEB_MORE "" CACHE PATH "The rest of the page's resources (build/res-rest)")
if(NOT EXISTS "${VARNIQUE_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "VARNIQUE_WEB_LIBS must name the prefix made by tools/web/build-libs.sh")
endif()
if(NOT EXISTS "${VARNIQUE_WEB_RES}/Fonts" OR NOT EXISTS "${VARNIQUE_WEB_MORE}/rest.order")
  message(FATAL_ERROR "VARNIQUE_WEB_RES and VARNIQUE_WEB_MORE must name the page's two parts of its "
                      "resources (build/res-first and build/res-rest, made by tools/web/split_resources.py "
                      "from a native build's baking)")
endif()

# The web C++ library lacks a few C++20 names; tools/web/compat gives them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/tools/web/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# What the native build finds with pkg-config, from the web prefix.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${VARNIQUE_WEB_LIBS}/include/SDL2
                                                     ${VARNIQUE_WEB_LIBS}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${VARNIQUE_WEB_LIBS}/lib/libSDL2_ttf.a
                      ${VARNIQUE_WEB_LIBS}/lib/libfreetype.a ${VARNIQUE_WEB_LIBS}/lib/libSDL2.a)

# The compact pictures' lossless WebP: the decoder alone.
add_library(PkgConfig::WEBP INTERFACE IMPORTED)
target_include_directories(PkgConfig::WEBP INTERFACE ${VARNIQUE_WEB_LIBS}/include)
target_link_libraries(PkgConfig::WEBP INTERFACE ${VARNIQUE_WEB_LIBS}/lib/libwebpdecoder.a)

add_custom_target(varnique_assets)
add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app)

# Art is SVG, written by hand under assets/art/ or generated at build time by our own scripts,
# and baked to PNG at the resource paths the game loads. Every baking target hangs off
# varnique_assets, which the game's binary depends on.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(VARNIQUE_BAKE ${PROJECT_SOURCE_DIR}/tools/art/bake.py)

# varnique_art_generator(NAME SCRIPT [DEPENDS files...])
# Runs `python3 SCRIPT OUTDIR` (OUTDIR receives SVGs at their resource paths, e.g.
# OUTDIR/Gems/Gem1.svg), then bakes OUTDIR into the resource folder. Re-runs when the
# script or any listed dependency changes; the baker only re-renders changed files.
function(varnique_art_generator name script)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/gen/art/${name})
  set(stamp ${CMAKE_BINARY_DIR}/gen/art/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${script} ${out}
    COMMAND ${Python3_EXECUTABLE} ${VARNIQUE_BAKE} ${out} ${VARNIQUE_RES_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gen/art
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${script} ${ARG_DEPENDS} ${VARNIQUE_BAKE}
    COMMENT "Drawing ${name}"
    VERBATIM)
  add_custom_target(art_${name} DEPENDS ${stamp})
  add_dependencies(varnique_assets art_${name})
endfunction()

# varnique_bake_svg_dir(NAME DIR): bakes hand-written SVGs under DIR.
function(varnique_bake_svg_dir name dir)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${dir}/*.svg)
  set(stamp ${CMAKE_BINARY_DIR}/gen/art/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${VARNIQUE_BAKE} ${dir} ${VARNIQUE_RES_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gen/art
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${svgs} ${VARNIQUE_BAKE}
    COMMENT "Baking ${name}"
    VERBATIM)
  add_custom_target(art_${name} DEPENDS ${stamp})
  add_dependencies(varnique_assets art_${name})
endfunction()

# `make install`: the game in PREFIX/games, its baked resources in PREFIX/share/varnique (the binary
# finds them from its own place, so a staged DESTDIR tree works too), a desktop entry, icons in the
# standard sizes, AppStream metadata and a manual page. `make deb` packs the same files with CPack.
include(GNUInstallDirs)
set(VARNIQUE_APP_ID com.varnique.game)
set(pkg ${PROJECT_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Games live in PREFIX/games, on every user's PATH in Debian (not on root's).
install(TARGETS varnique RUNTIME DESTINATION games)
install(DIRECTORY ${VARNIQUE_RES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/varnique PATTERN Fonts EXCLUDE)

# The font stays Debian's own: the game's resource names link to the installed files.
set(font_dir /usr/share/fonts/opentype/comic-neue)
install(CODE "
  set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/varnique/Fonts\")
  file(MAKE_DIRECTORY \"\${fonts}\")
  foreach(face Regular Bold)
    set(target ${font_dir}/ComicNeue-\${face}.otf)
    if(CMAKE_INSTALL_PREFIX STREQUAL /usr)
      file(RELATIVE_PATH target /usr/${CMAKE_INSTALL_DATADIR}/varnique/Fonts \${target})
    endif()
    message(STATUS \"Linking: \${fonts}/ComicNeue-\${face}.otf -> \${target}\")
    file(CREATE_LINK \${target} \"\${fonts}/ComicNeue-\${face}.otf\" SYMBOLIC)
    # The manifest lists paths without DESTDIR, as CMake's own entries do.
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES
         \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/varnique/Fonts/ComicNeue-\${face}.otf\")
  endforeach()")

# Icons drawn from the game's art, and the compressed manual page and change log.
set(icon_svg ${gen}/icons/${VARNIQUE_APP_ID}.svg)
add_custom_command(OUTPUT ${icon_svg}
  COMMAND ${Python3_EXECUTABLE} ${pkg}/make_icon.py ${icon_svg}
  DEPENDS ${pkg}/make_icon.py ${PROJECT_SOURCE_DIR}/tools/art/ui/boards.py ${PROJECT_SOURCE_DIR}/tools/art/ui/uistyle.py
  COMMENT "Drawing the desktop icon" VERBATIM)
set(made ${icon_svg})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${gen}/icons/${size}x${size}/${VARNIQUE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${icon_svg} -o ${png}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND made ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
foreach(doc varnique.6 changelog)
  add_custom_command(OUTPUT ${gen}/${doc}.gz
    COMMAND ${Python3_EXECUTABLE} ${pkg}/gz.py ${pkg}/${doc} ${gen}/${doc}.gz
    DEPENDS ${pkg}/gz.py ${pkg}/${doc} VERBATIM)
  list(APPEND made ${gen}/${doc}.gz)
endforeach()
add_custom_target(varnique_packaging ALL DEPENDS ${made})

install(FILES ${pkg}/${VARNIQUE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${VARNIQUE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${gen}/varnique.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pkg}/copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnique)
set(CPACK_PACKAGE_VENDOR "The Varnique developers")
set(CPACK_PACKAGE_CONTACT "The Varnique developers <packaging@varnique.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nail salon game for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A touch-screen nail salon: the player picks one of four characters, washes
her hand in four steps, then decorates it with nail shapes, skin shades, rings,
backgrounds, and on each nail polish, patterns and gems. Every item is free.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name at run time, so dpkg-shlibdeps cannot see them: Mesa's GL and the font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# How the game's binary is linked for the page: growing memory, the resources packed beside it (with
# the compact sounds and pictures), the browser's storage for the data folder, and the JavaScript
# helpers SDL calls. Options with a '$' go through a response file, which keeps them whole.
set(web_options
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
  "-sALLOW_MEMORY_GROWTH=1"
  "-sINITIAL_MEMORY=134217728"
  "-sTOTAL_STACK=1048576"
  "-sFORCE_FILESYSTEM=1"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "-sMODULARIZE=0"
  "-sENVIRONMENT=web"
  "-sMIN_WEBGL_VERSION=1"
  "-lidbfs.js"
  "-lGL"
  "--preload-file" "${VARNIQUE_WEB_RES}@/res")
list(JOIN web_options "\n" web_text)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp "${web_text}\n")
target_link_options(varnique PRIVATE "@${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp")
set_target_properties(varnique PROPERTIES SUFFIX ".js")
# The page's own files beside the game's: index.html, the manifest and icons, the offline worker,
# the rest of the resources (varnique-more.data), and gzip copies for the server.
find_program(VARNIQUE_PYTHON python3 REQUIRED)
file(GLOB_RECURSE web_more_resources ${VARNIQUE_WEB_MORE}/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${VARNIQUE_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/page_files.py ${CMAKE_BINARY_DIR}
          ${CMAKE_CURRENT_SOURCE_DIR}/web ${VARNIQUE_WEB_MORE}
  DEPENDS varnique ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js
          ${web_more_resources}
          ${PROJECT_SOURCE_DIR}/tools/web/page_files.py ${PROJECT_SOURCE_DIR}/packaging/make_icon.py
  COMMENT "Writing the page's files")
add_custom_target(varnique_page ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
# The pack is made at the link: a changed resource links again (tools/web/build.sh configures
# before every build, so new files are seen too).
file(GLOB_RECURSE web_resources ${VARNIQUE_WEB_RES}/*)
set_property(TARGET varnique APPEND PROPERTY LINK_DEPENDS ${web_resources})
